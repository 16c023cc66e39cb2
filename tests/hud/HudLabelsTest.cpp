/*
 * Holds each localized label of the HUD to the string its key has in the table of the system
 * language, once in English and once in Russian. Hidden panels are switched on first, so their
 * labels are checked too. Counting the labels with Cyrillic letters catches entries that match
 * their table but stand in the wrong language.
 */
#include "hud/GameWindow.h"
#include "localization/LocalizatioManager.h"
#include "localization/LocalizedLabel.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

#include "hud/HudRig.h"
#include "support/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

using test::HudRig;

// Joins the language given to the rig with the table its labels must then agree with.
struct LanguageCase {
    SystemLanguage system;
    const LocalizatioManager::StringMap& (*table)();
};

// One Cyrillic letter is enough, so a text that mixes it with Latin letters or digits counts as
// Russian.
bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

TEST(HudLabelsTest, EveryLabelShowsItsTextInTheSystemLanguage) {
    for (const LanguageCase& language :
         {LanguageCase{SystemLanguage::English, &LocalizatioManager::localizedStringsEnglish},
          LanguageCase{SystemLanguage::Russian, &LocalizatioManager::localizedStringsRussian}}) {
        HudRig rig(GameMode::Sandbox, true, language.system);
        GameObject& hud = rig.Window().GetGameObject();
        test::ShowEverything(hud);
        // Labels that were just switched on get a frame before their texts are read.
        rig.Frames(1);
        const auto labels = hud.GetComponentsInChildren<LocalizedLabel>(true);
        // Without a lower bound, a HUD that lost its labels would pass, as the loop below would
        // have nothing to check.
        ASSERT_GE(labels.size(), 15u) << "every button and bar has its label";
        int cyrillic = 0;
        for (const LocalizedLabel* label : labels) {
            const auto found = language.table().find(label->localizationKey);
            ASSERT_NE(found, language.table().end()) << label->localizationKey << " is a key of the table";
            const Text* text = label->GetComponent<Text>();
            ASSERT_NE(text, nullptr) << label->localizationKey;
            EXPECT_EQ(text->text, found->second) << label->localizationKey;
            cyrillic += HasCyrillic(text->text) ? 1 : 0;
        }
        if (language.system == SystemLanguage::Russian) {
            EXPECT_EQ(cyrillic, static_cast<int>(labels.size())) << "every HUD label has a Russian text";
        } else {
            EXPECT_EQ(cyrillic, 0);
        }
    }
}

} // namespace
} // namespace ruckus
