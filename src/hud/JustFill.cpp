/*
 * Fills a slider at a steady rate while swapping random phrases beneath it. OnEnable restarts the
 * bar, the timer and the language choice, and Update advances them until the slider reaches 1.
 */
#include "hud/JustFill.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/services/Application.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<JustFill> type{
    "JustFill",
    {Field("slider", &JustFill::slider), Field("statusText", &JustFill::statusText),
     Field("fillSpeed", &JustFill::fillSpeed), Field("phrasesRU", &JustFill::phrasesRU),
     Field("phrasesEN", &JustFill::phrasesEN)}};

} // namespace

void JustFill::OnEnable() {
    if (slider) {
        slider->SetValue(0.0f);
    }
    currentPhrases = Application::SystemLanguage() == SystemLanguage::Russian ? phrasesRU : phrasesEN;
    textTimer = 0.0f;
    ShowRandomPhrase();
}

void JustFill::Update() {
    // A full bar stops the phrases too, so the last one stays until the component is enabled
    // again.
    if (!slider || slider->Value() >= 1.0f) {
        return;
    }
    // At the default fillSpeed of 0.15 a full bar takes about 6.7 seconds.
    slider->SetValue(slider->Value() + fillSpeed * Time::DeltaTime());
    textTimer += Time::DeltaTime();
    if (textTimer >= kPhraseSeconds) {
        textTimer = 0.0f;
        ShowRandomPhrase();
    }
}

void JustFill::ShowRandomPhrase() const {
    // An empty list has no index to draw, so the label keeps its text.
    if (!statusText || currentPhrases.empty()) {
        return;
    }
    statusText->text =
        currentPhrases[static_cast<size_t>(Random::Range(0, static_cast<int>(currentPhrases.size())))];
}

} // namespace ruckus
