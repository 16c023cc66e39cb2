/*
 * Tests the menu's level and avatar widgets on the game's real templates, with an engine whose
 * settings live in a temporary folder. A test writes the stored values first and then places the
 * widget, which picks them up as it starts. Later changes come through experience gains or button
 * clicks and must show without another engine step.
 */
#include "hud/Avatarka.h"
#include "hud/PlayerLevelWidget.h"

#include "match/StatisticsManager.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ruckus {
namespace {

/// The menu's widgets from the game's own templates, on a profile of their own.
class MenuWidgetsTest : public ::testing::Test {
protected:
    /// A copy of the template, started.
    GameObject& Place(const std::string& name) {
        const GameObject* original = Resources::Load(name);
        EXPECT_NE(original, nullptr) << name;
        GameObject& copy = Object::Instantiate(*original);
        engine.Step(1.0f / 60.0f);
        return copy;
    }

    // The order of these members matters: the engine needs the folder's path, and the scope needs
    // the engine. They are destroyed in reverse, so the folder outlives the engine that writes to
    // it.
    test::TempDir data;
    Engine engine{{.name = "menu-widgets",
                   .dataDir = data.Path(),
                   .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"}};
    EngineScope scope{engine};
};

TEST_F(MenuWidgetsTest, TheLevelWidgetShowsTheLevelAndTheWayToItsThreshold) {
    // Must come before Place, so that the widget finds the value when it starts.
    Settings::SetInt("PlayerExp", 25);
    GameObject& widget = Place("UI/PlayerLevelWidget");
    const Text& level = *widget.GetTransform().Find("Badge/Level")->GetGameObject().GetComponent<Text>();
    const float width =
        widget.GetTransform().Find("Bar")->GetGameObject().GetComponent<RectTransform>()->GetRect().width;
    // References into the live widget, so the checks below see each change without looking it up
    // again.
    const RectTransform& fill =
        *widget.GetTransform().Find("Bar/Fill")->GetGameObject().GetComponent<RectTransform>();
    // 25 experience lies in level 2, whose threshold is 40.
    EXPECT_EQ(level.text, "2");
    // The bar shows total experience against the level's threshold, not progress since the last
    // level: 25 of 40 here, and later 45 of 70.
    EXPECT_FLOAT_EQ(fill.sizeDelta.x, width * 25.0f / 40.0f);

    // No engine step follows, so the widget must react to the gain itself.
    StatisticsManager::AddExp(10);
    EXPECT_FLOAT_EQ(fill.sizeDelta.x, width * 35.0f / 40.0f);
    StatisticsManager::AddExp(10);
    EXPECT_EQ(level.text, "3") << "45 experience: level 3 (threshold 70)";
    EXPECT_FLOAT_EQ(fill.sizeDelta.x, width * 45.0f / 70.0f);
}

TEST_F(MenuWidgetsTest, TheAvatarStartsAtTheStoredPictureAndATapShowsTheNextOne) {
    Settings::SetInt(Avatarka::SAVE_KEY, 4);
    GameObject& widget = Place("UI/Avatarka");
    const Avatarka& avatar = *widget.GetComponent<Avatarka>();
    const Image& picture = *avatar.targetImage;
    // Stops the test here if the count differs, since the indexes 4 and 5 below rely on six
    // pictures.
    ASSERT_EQ(avatar.allSprites.size(), 6u);
    EXPECT_EQ(picture.sprite, avatar.allSprites[4]);

    ASSERT_TRUE(widget.GetComponent<Button>()->Click());
    EXPECT_EQ(picture.sprite, avatar.allSprites[5]);
    EXPECT_EQ(Settings::GetInt(Avatarka::SAVE_KEY), 5);
    EXPECT_FALSE(Settings::Store().HasPendingChanges()) << "the choice is stored at once";
    // The index stood at 5, the last of six, so the next one wraps to 0.
    widget.GetComponent<Button>()->Click();
    EXPECT_EQ(picture.sprite, avatar.allSprites[0]) << "after the last, the first";
    EXPECT_EQ(Settings::GetInt(Avatarka::SAVE_KEY), 0);
}

TEST_F(MenuWidgetsTest, AStoredAvatarIndexOutsideThePicturesShowsTheFirst) {
    // With six pictures the valid indexes are 0 to 5: 6 is the first one past the end, 40 lies far
    // beyond and -3 below the start.
    for (const int stored : {6, 40, -3}) {
        Settings::SetInt(Avatarka::SAVE_KEY, stored);
        const Avatarka& avatar = *Place("UI/Avatarka").GetComponent<Avatarka>();
        EXPECT_EQ(avatar.currentIndex, 0) << stored;
        EXPECT_EQ(avatar.targetImage->sprite, avatar.allSprites[0]) << stored;
    }
}

TEST_F(MenuWidgetsTest, EveryAvatarPictureIsInTheContent) {
    const Avatarka& avatar = *Place("UI/Avatarka").GetComponent<Avatarka>();
    // The sprite names are paths relative to the content folder, so each can be looked for on
    // disk.
    for (const std::string& sprite : avatar.allSprites) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RUCKUS_SOURCE_DIR) / "content" / sprite))
            << sprite;
    }
}

} // namespace
} // namespace ruckus
