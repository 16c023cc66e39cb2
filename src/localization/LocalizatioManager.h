#pragma once

#include "localization/LocFont.h"
#include "platform/core/ComponentBase.h"
#include "shared/GameEnums.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ruckus {

class Text;

/// The interface texts by key in English and Russian, and a font per language. The language is
/// chosen once, from the system language, when the manager is created; the manager then lives for
/// the whole run.
class LocalizatioManager : public ComponentBase<LocalizatioManager> {
public:
    using StringMap = std::map<std::string, std::string, std::less<>>;

    /// The text GetStringByKey gives for a key that is not in the table.
    static constexpr std::string_view kNotFound = "not found";

    /// The last created manager, or none once it is gone.
    static LocalizatioManager* instance();

    LocFont EnFont;
    LocFont RuFont;

    static LanguageKey currentLangKey();
    static const StringMap& localizedStringsEnglish();
    static const StringMap& localizedStringsRussian();
    /// The current language's table; English until a language is set.
    static const StringMap& currentLocDic();

    /// The current language's text for key, or "not found".
    static const std::string& GetStringByKey(std::string_view key);
    /// Stores key; English and Russian also switch the current table, any other value does not.
    static void SetLanguageKey(LanguageKey key);
    /// RuFont's font in Russian, otherwise EnFont's.
    const std::string& GetLocalizedFont() const;
    /// Gives label the localized font of the live manager; without a manager the label keeps its font.
    static void SetLocalizedFont(Text& label);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace ruckus
