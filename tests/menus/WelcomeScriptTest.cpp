/*
 * Checks the panel that greets a player on the first launch and asks for his name. Pressing OK
 * with an empty name keeps the panel and shows a warning; with a name it stores the name, clears
 * FirstLaunch and closes the panel, also for later runs over the same directory.
 */
#include "menus/WelcomeScript.h"

#include "economy/StorageController.h"
#include "menus/MenuRig.h"
#include "platform/core/GameObject.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace ruckus {
namespace {

using test::MenuRig;

class WelcomeScriptTest : public ::testing::Test {
protected:
    GameObject& Panel() const { return rig->InMainMenu("WelcomePanel"); }
    GameObject& Warning() const { return rig->InMainMenu("WelcomePanel/Board/Warning"); }
    InputField& Field() const {
        return *rig->InMainMenu("WelcomePanel/Board/NameField").GetComponent<InputField>();
    }
    void PressOk() const { rig->Click(rig->InMainMenu("WelcomePanel/Board/OkButton")); }

    test::TempDir data;
    std::unique_ptr<MenuRig> rig = std::make_unique<MenuRig>(data.Path());
};

TEST_F(WelcomeScriptTest, TheFirstLaunchWelcomesWithoutAWarning) {
    EXPECT_TRUE(Panel().ActiveInHierarchy());
    EXPECT_FALSE(Warning().ActiveSelf());
}

TEST_F(WelcomeScriptTest, OkWithAnEmptyNameShowsTheWarningAndStays) {
    PressOk();
    EXPECT_TRUE(Warning().ActiveSelf());
    EXPECT_TRUE(Panel().ActiveSelf());
    // The fallback is 1 as well, so a key not yet written and a key still at 1 both count as a
    // welcome that is not over.
    EXPECT_EQ(Settings::GetInt("FirstLaunch", 1), 1);
}

// The name typed here becomes the player's name, and the welcome is over for good.
TEST_F(WelcomeScriptTest, OkWithANameStoresItAndTheWelcomeIsNotShownAgain) {
    Field().Submit("Kira");
    PressOk();
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(StorageController::instance()->PlayerName(), "Kira");
    // A second store reads the file while the menu is still running, so the value must already be
    // on disk and not wait for the shutdown.
    EXPECT_EQ(SettingsStore(data.Path() / "settings.db").GetInt("FirstLaunch", 1), 0) << "flushed at once";
    // The old menu is closed before another opens the same directory. Panel() looks through rig on
    // each call, so the check below sees the new menu.
    rig.reset();
    rig = std::make_unique<MenuRig>(data.Path());
    EXPECT_FALSE(Panel().ActiveSelf());
}

} // namespace
} // namespace ruckus
