/*
 * Puts a localized text and font on the Text of its own object. Start does so from the configured
 * fields, and SetTextByKey does it later for a key chosen in code; both find the Text through
 * LabelOf.
 */
#include "localization/LocalizedLabel.h"

#include "localization/LocalizatioManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<LocalizedLabel> type{"LocalizedLabel",
                                         {Field("localizationKey", &LocalizedLabel::localizationKey),
                                          Field("saveMyFont", &LocalizedLabel::saveMyFont)}};

} // namespace

void LocalizedLabel::SetTextByKey(std::string_view key) {
    if (Text* label = LabelOf(*this)) {
        label->text = LocalizatioManager::GetStringByKey(key);
        LocalizatioManager::SetLocalizedFont(*label);
    }
}

void LocalizedLabel::Start() {
    Text* label = LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    // Without a key the label keeps the text it already has and may still get the localized font.
    if (!localizationKey.empty()) {
        label->text = LocalizatioManager::GetStringByKey(localizationKey);
    }
    if (!saveMyFont) {
        LocalizatioManager::SetLocalizedFont(*label);
    }
}

// Logs the missing Text itself, so callers just do nothing on null.
Text* LocalizedLabel::LabelOf(const Component& owner) {
    Text* label = owner.GetGameObject().GetComponent<Text>();
    if (label == nullptr) {
        Log::Warning("localization", "'{}' has a localized label but no text", owner.GetGameObject().Name());
    }
    return label;
}

} // namespace ruckus
