/*
 * Holds a number inside a range, with Fit as the one place that clamps and rounds it. The setters
 * go through SetValue, which stores and notifies only on a real change, while OnValidate corrects
 * the fields silently.
 */
#include "platform/ui/Slider.h"

#include "platform/content/ComponentType.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace ruckus {

const ComponentType<Slider> Slider::contentType{
    "Slider",
    {Field("interactable", &Slider::interactable), Field("minValue", &Slider::minValue),
     Field("maxValue", &Slider::maxValue), Field("wholeNumbers", &Slider::wholeNumbers),
     Field("value", &Slider::value), Field("onValueChanged", &Slider::onValueChanged)}};

float Slider::Fit(float candidate) const {
    if (std::isnan(candidate)) {
        candidate = minValue;
    }
    const float clamped = Mathf::Clamp(candidate, minValue, maxValue);
    // Rounding can step past a fractional bound, hence the second clamp: with a maximum of 2.5,
    // 2.5 rounds to 3 and comes back to 2.5.
    return wholeNumbers ? Mathf::Clamp(std::round(clamped), minValue, maxValue) : clamped;
}

void Slider::SetValue(float newValue, bool notify) {
    const float fitted = Fit(newValue);
    if (fitted == value) {
        return;
    }
    value = fitted;
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::SetRange(float min, float max) {
    minValue = std::isfinite(min) ? min : 0.0f;
    maxValue = std::isfinite(max) ? std::max(max, minValue) : minValue;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction, bool notify) {
    SetValue(Mathf::Lerp(minValue, maxValue, fraction), notify);
}

void Slider::OnValidate() {
    // The range is put in order first because Fit clamps against it.
    maxValue = std::max(maxValue, minValue);
    value = Fit(value);
}

} // namespace ruckus
