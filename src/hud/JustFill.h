#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class Slider;
class Text;

/// A progress bar that fills by itself under changing phrases (waiting screens).
class JustFill : public ComponentBase<JustFill> {
public:
    /// Seconds between two phrases.
    static constexpr float kPhraseSeconds = 1.5f;

    Ref<Slider> slider;
    Ref<Text> statusText;
    /// Of the bar per second.
    float fillSpeed = 0.15f;
    std::vector<std::string> phrasesRU;
    std::vector<std::string> phrasesEN;
    /// The list of the device's language.
    std::vector<std::string> currentPhrases;
    float textTimer = 0.0f;

    void OnEnable() override;
    void Update() override;

private:
    void ShowRandomPhrase() const;
};

} // namespace ruckus
