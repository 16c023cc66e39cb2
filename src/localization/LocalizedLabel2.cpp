/*
 * Shows one of the component's own texts in the neighbouring Text, chosen by the system language.
 * Start finds the label through LocalizedLabel::LabelOf, fills it from ChosenText and then lets
 * LocalizatioManager set the font unless saveMyFont is on. The choice is made once, at start.
 */
#include "localization/LocalizedLabel2.h"

#include "localization/LocalizatioManager.h"
#include "localization/LocalizedLabel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

#include <array>
#include <utility>

namespace ruckus {

namespace {

const ComponentType<LocalizedLabel2> type{
    "LocalizedLabel2",
    {Field("englishText", &LocalizedLabel2::englishText), Field("russianText", &LocalizedLabel2::russianText),
     Field("spanishText", &LocalizedLabel2::spanishText),
     Field("portugueseText", &LocalizedLabel2::portugueseText),
     Field("frenchText", &LocalizedLabel2::frenchText), Field("germanText", &LocalizedLabel2::germanText),
     Field("saveMyFont", &LocalizedLabel2::saveMyFont)}};

} // namespace

// Returns a reference to one of this component's own strings, so it is valid only while the
// component lives.
const std::string& LocalizedLabel2::ChosenText() const {
    const std::array<std::pair<SystemLanguage, const std::string*>, 6> choices{{
        {SystemLanguage::English, &englishText},
        {SystemLanguage::Russian, &russianText},
        {SystemLanguage::Spanish, &spanishText},
        {SystemLanguage::Portuguese, &portugueseText},
        {SystemLanguage::French, &frenchText},
        {SystemLanguage::German, &germanText},
    }};
    const SystemLanguage language = Application::SystemLanguage();
    for (const auto& [choice, text] : choices) {
        // An empty text counts as missing: with French as the language and frenchText empty, the
        // loop runs out and englishText is returned, even if that is empty too.
        if (choice == language && !text->empty()) {
            return *text;
        }
    }
    return englishText;
}

void LocalizedLabel2::Start() {
    Text* label = LocalizedLabel::LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    label->text = ChosenText();
    if (!saveMyFont) {
        LocalizatioManager::SetLocalizedFont(*label);
    }
}

} // namespace ruckus
