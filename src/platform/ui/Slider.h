#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/ui/Selectable.h"

namespace ruckus {

template <class T>
class ComponentType;

/// A value between `MinValue()` and `MaxValue()`, rounded to whole numbers when asked.
/// `onValueChanged` runs (bindings, then listeners) whenever the value changes, with the new value.
class Slider : public ComponentBase<Slider, Selectable> {
public:
    BoundEvent<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to the range (and rounded with WholeNumbers); a change notifies unless `notify` is false.
    void SetValue(float newValue, bool notify = true);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    /// Sets the range (max below min is raised to min); the value is clamped into it and notifies
    /// when it moves.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction, bool notify = true);

    void OnValidate();

private:
    float Fit(float candidate) const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;

    static const ComponentType<Slider> contentType;
};

} // namespace ruckus
