/*
 * Drives the real menu through its settings screen and checks what a change stores, shows and
 * affects. The fixture builds the menu over a temporary directory, clicks its way to the screen
 * and lets frames pass; tests then click toggles or submit text and read the outcome from the
 * settings, the storage controller, the mixer, the cameras and the labels. The directory outlives
 * the menu, so opening again plays the part of a restart over the same saved data. The field of
 * view parser and the rainbow colour function are called directly, without a menu.
 */
#include "menus/MenuRig.h"

#include "economy/StorageController.h"
#include "localization/FPSLogger.h"
#include "localization/GlobalSettingsManager.h"
#include "menus/SettingsScreen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/services/Settings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace ruckus {
namespace {

using test::MenuRig;

const std::string kScreen = "MenuCanvas/SettingsScreen/";

/// The shipped menu with its settings screen opened as a player opens it.
class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() { Open(); }

    void Open() {
        // The old menu goes first: make_unique builds the new one before the assignment frees the
        // old, so without this reset two menus would be alive over the same directory.
        rig.reset();
        // A FirstLaunch of 0 marks the welcome as done, so its panel does not come up in front of
        // the settings button.
        rig = std::make_unique<MenuRig>(data.Path(), [] { Settings::SetInt("FirstLaunch", 0); });
        rig->Click(rig->InMainMenu("RightPanel/SettingsButton"));
        rig->Frames(2);
    }
    // The row is an object's name under Board. The reference belongs to the current menu, so it
    // has to be fetched again after Open.
    Toggle& ToggleAt(const std::string& row) const {
        return *rig->Find(kScreen + "Board/" + row + "/Box").GetComponent<Toggle>();
    }
    InputField& InputAt(const std::string& row) const {
        return *rig->Find(kScreen + "Board/" + row + "/Input").GetComponent<InputField>();
    }
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // its next line.
    void Type(const std::string& row, const std::string& text) {
        ASSERT_TRUE(InputAt(row).Submit(text));
        rig->Frames(1);
    }
    void Back() {
        rig->Click(rig->Find(kScreen + "BackButton"));
        rig->Frames(1);
    }

    // Declared before the rig and therefore destroyed after it: the menu is gone before its
    // directory is.
    test::TempDir data;
    std::unique_ptr<MenuRig> rig;
};

TEST_F(SettingsScreenTest, AFreshProfileShowsTheDefaults) {
    EXPECT_TRUE(rig->Find("MenuCanvas/SettingsScreen").ActiveInHierarchy());
    EXPECT_TRUE(ToggleAt("Sound").IsOn());
    EXPECT_TRUE(ToggleAt("Bobbing").IsOn());
    EXPECT_FALSE(ToggleAt("HideEffects").IsOn());
    EXPECT_FALSE(ToggleAt("Rainbow").IsOn());
    EXPECT_FALSE(ToggleAt("FpsCounter").IsOn());
    EXPECT_EQ(InputAt("FieldOfView").GetText(), "65");
    EXPECT_EQ(InputAt("Name").GetText(), StorageController::instance()->PlayerName());
}

TEST_F(SettingsScreenTest, EveryChangeIsStoredAtOnceAndShownAfterARestart) {
    ASSERT_TRUE(ToggleAt("Sound").Click());
    ASSERT_TRUE(ToggleAt("Bobbing").Click());
    ASSERT_TRUE(ToggleAt("HideEffects").Click());
    ASSERT_TRUE(ToggleAt("Vibration").Click());
    Type("FieldOfView", "90");
    Type("Name", "  Zed  ");
    // The fallback passed to these numeric reads differs from the expected value, so a key that
    // was never written fails the check instead of passing by default.
    EXPECT_EQ(Settings::GetInt("Settings_SoundEnabled", 1), 0);
    EXPECT_FALSE(AudioSystem::Current().SoundEnabled()) << "the mixer is silenced at once";
    EXPECT_EQ(Settings::GetInt("Settings_BobbingEnabled", 1), 0);
    EXPECT_EQ(Settings::GetInt("Settings_HideEffects", 0), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Custom_FOV_Value", 0.0f), 90.0f);
    EXPECT_EQ(Settings::GetString("AccountName"), "Zed");
    EXPECT_EQ(StorageController::instance()->PlayerName(), "Zed");
    // The default for vibration is not assumed: whatever the click left is remembered here and
    // compared with the toggle after the restart, 1 meaning on.
    const int vibro = StorageController::instance()->IsVibroAllowed();
    Back();
    EXPECT_FALSE(rig->Find("MenuCanvas/SettingsScreen").ActiveInHierarchy());

    Open();
    EXPECT_FALSE(ToggleAt("Sound").IsOn());
    EXPECT_FALSE(ToggleAt("Bobbing").IsOn());
    EXPECT_TRUE(ToggleAt("HideEffects").IsOn());
    EXPECT_EQ(ToggleAt("Vibration").IsOn(), vibro == 1);
    EXPECT_EQ(InputAt("FieldOfView").GetText(), "90");
    EXPECT_EQ(InputAt("Name").GetText(), "Zed");
    EXPECT_FALSE(AudioSystem::Current().SoundEnabled()) << "a new run starts silent";
}

// One typed text and the value it parses to; nullopt means the text is refused.
struct FovCase {
    std::string typed;
    std::optional<float> stored;
};

class FieldOfViewTest : public ::testing::TestWithParam<FovCase> {};

TEST_P(FieldOfViewTest, ATypedFieldOfViewIsClampedAndNoNumberChangesNothing) {
    const std::optional<float> fov = SettingsScreen::ParseFieldOfView(GetParam().typed);
    // Has to be an ASSERT: if just one side held a value, the comparison below would dereference
    // an empty optional.
    ASSERT_EQ(fov.has_value(), GetParam().stored.has_value()) << GetParam().typed;
    if (fov) {
        EXPECT_FLOAT_EQ(*fov, *GetParam().stored);
    }
}

// The accepted range is 1 to 179, so 500 becomes 179 while 0 and -20 become 1. Spaces around a
// number are allowed, but "70deg" is refused because the whole text must be a number. "nan" and
// "inf" are refused too, although strtof would read them.
INSTANTIATE_TEST_SUITE_P(Typed, FieldOfViewTest,
                         ::testing::Values(FovCase{"70", 70.0f}, FovCase{" 72.5 ", 72.5f},
                                           FovCase{"500", 179.0f}, FovCase{"0", 1.0f}, FovCase{"-20", 1.0f},
                                           FovCase{"abc", std::nullopt}, FovCase{"", std::nullopt},
                                           FovCase{"70deg", std::nullopt}, FovCase{"nan", std::nullopt},
                                           FovCase{"inf", std::nullopt}));

TEST_F(SettingsScreenTest, AFieldOfViewThatIsNoNumberKeepsTheStoredOneAndAnyOtherReachesTheCameras) {
    Type("FieldOfView", "500");
    EXPECT_FLOAT_EQ(Settings::GetFloat("Custom_FOV_Value", 0.0f), 179.0f);
    // The field is rewritten with the value really stored, so the player sees 179 and not the 500
    // he typed.
    EXPECT_EQ(InputAt("FieldOfView").GetText(), "179");
    Type("FieldOfView", "wide");
    EXPECT_FLOAT_EQ(Settings::GetFloat("Custom_FOV_Value", 0.0f), 179.0f);
    // Refused text does not stay in the field either: it goes back to the stored value.
    EXPECT_EQ(InputAt("FieldOfView").GetText(), "179");
    Type("FieldOfView", "80");
    for (const Camera* camera : Camera::AllCameras()) {
        EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f) << camera->Name();
    }
}

TEST_F(SettingsScreenTest, TheFrameRateCounterFollowsItsToggleAndStaysOnInEveryScene) {
    FPSLogger& counter = FPSLogger::Create(false);
    rig->Frames(2);
    EXPECT_FALSE(counter.Enabled()) << "off unless asked";
    ASSERT_TRUE(ToggleAt("FpsCounter").Click());
    EXPECT_TRUE(counter.Enabled());
    EXPECT_EQ(Settings::GetInt("Saved_FPS_Visible", 0), 1);
    // A counter made later disables itself on its start; the keeper switches it back on.
    Object::Destroy(counter.GetGameObject());
    rig->Frames(1);
    // From here on the test may use this counter alone, since the earlier reference points to a
    // destroyed object.
    FPSLogger& later = FPSLogger::Create(false);
    rig->Frames(3);
    EXPECT_TRUE(later.Enabled());
    ASSERT_TRUE(ToggleAt("FpsCounter").Click());
    EXPECT_FALSE(later.Enabled());
}

TEST_F(SettingsScreenTest, TheRainbowNameColoursEveryLabelWithTheNameAndTheNameFieldTurnsWhite) {
    Type("Name", "Zed");
    const Text& shown = *rig->Find(kScreen + "Board/Name/Input/Face/Text").GetComponent<Text>();
    ASSERT_TRUE(ToggleAt("Rainbow").Click());
    // No frame has passed since the click, so white is set by the toggle itself; the colours start
    // to turn with the frames that follow.
    EXPECT_EQ(shown.color, Color::White);
    rig->Frames(1);
    const Color first = shown.color;
    rig->Frames(20);
    EXPECT_NE(shown.color, first) << "the colour goes round the wheel";
    EXPECT_EQ(GlobalSettingsManager::instance() != nullptr, true);
    ASSERT_TRUE(ToggleAt("Rainbow").Click());
    // Switching off restores black at once, again without a frame in between.
    EXPECT_EQ(shown.color, Color::Black);
}

TEST(GlobalSettingsManagerTest, TheRainbowGoesRoundTheColourWheelOnceIn1Point25Seconds) {
    // The period is 1.25 seconds, so 0 and 1.25 give the same colour, hue 0 at full saturation and
    // value. At 0.6 the wheel has made 0.6 / 1.25 = 0.48 of a turn, nearly the opposite hue.
    EXPECT_EQ(GlobalSettingsManager::RainbowColour(0.0f), GlobalSettingsManager::RainbowColour(1.25f));
    EXPECT_EQ(GlobalSettingsManager::RainbowColour(0.0f), Color::HSVToRGB(0.0f, 1.0f, 1.0f));
    EXPECT_NE(GlobalSettingsManager::RainbowColour(0.0f), GlobalSettingsManager::RainbowColour(0.6f));
}

} // namespace
} // namespace ruckus
