/*
 * Checks how the screen manager switches between bare screens and finds its way back. Showing a
 * screen hides the current one and remembers it; a back click on a screen goes through the manager
 * to the remembered one, down to the main menu, which stays.
 */
#include "menus/ScreenManager.h"

#include "menus/BaseScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class ScreenManagerTest : public ::testing::Test {
protected:
    // Comes first because the initialisers below create objects, which need a running engine.
    Engine engine;
    ScreenManager& screens = GameObject::Create("Screens").AddComponent<ScreenManager>();
    BaseScreen& mainMenu = Screen("MainMenu", true);
    BaseScreen& rooms = Screen("Rooms", false);
    BaseScreen& createGame = Screen("CreateGame", false);

    ScreenManagerTest() {
        screens.mainMenuScreen = Ref<BaseScreen>(mainMenu);
        // The main menu is both the home screen and the current one, so the way back starts out
        // empty.
        screens.currentScreen = Ref<BaseScreen>(mainMenu);
        engine.RunFrames(1, 1.0f / 60.0f);
    }

    static BaseScreen& Screen(const char* name, bool shown) {
        GameObject& object = GameObject::Create(name);
        object.SetActive(shown);
        return object.AddComponent<BaseScreen>();
    }
};

TEST_F(ScreenManagerTest, TwoScreensShownInARowAndTwoBackPressesReturnToTheMainMenu) {
    screens.ShowScreen(rooms);
    screens.ShowScreen(createGame);
    EXPECT_TRUE(createGame.GetGameObject().ActiveSelf());
    EXPECT_FALSE(rooms.GetGameObject().ActiveSelf());
    EXPECT_FALSE(screens.IsINMainMenu());

    createGame.OnBackButtonClick();
    EXPECT_EQ(screens.currentScreen.Get(), &rooms);
    EXPECT_TRUE(rooms.isActive);
    EXPECT_FALSE(createGame.isActive);

    rooms.OnBackButtonClick();
    EXPECT_TRUE(screens.IsINMainMenu());
    EXPECT_TRUE(mainMenu.GetGameObject().ActiveSelf());
    EXPECT_FALSE(rooms.GetGameObject().ActiveSelf());
}

TEST_F(ScreenManagerTest, BackOnTheFirstScreenKeepsItShown) {
    mainMenu.OnBackButtonClick();
    EXPECT_TRUE(screens.IsINMainMenu());
    EXPECT_TRUE(mainMenu.GetGameObject().ActiveSelf());
}

TEST_F(ScreenManagerTest, ShowingTheCurrentScreenAgainKeepsTheWayBack) {
    screens.ShowScreen(rooms);
    // If this second call recorded rooms as its own predecessor, the one back click would lead to
    // rooms again and not to the main menu.
    screens.ShowScreen(rooms);
    rooms.OnBackButtonClick();
    EXPECT_TRUE(screens.IsINMainMenu());
}

TEST_F(ScreenManagerTest, TheInstanceIsGoneWithItsObject) {
    EXPECT_EQ(ScreenManager::instance(), &screens);
    GameObject::Destroy(screens.GetGameObject());
    // The frame lets the destruction finish before the instance is read again.
    engine.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(ScreenManager::instance(), nullptr);
}

} // namespace
} // namespace ruckus
