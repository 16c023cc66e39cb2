/*
 * Boots an engine on the menu scene, steps it until the screen manager is ready, and then lets
 * tests reach objects by path and drive them with simulated input. The constructor's order
 * matters: screen and input settings come first, then the caller's hook, then the scene load and
 * the wait. Clicks turn an object's rectangle into a pointer position, and a frame runs after each
 * button or key change so that the engine handles it.
 */
#include "menus/MenuRig.h"

#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "menus/MainMenuScreen.h"
#include "menus/ScreenManager.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

#include <gtest/gtest.h>

namespace ruckus::test {

MenuRig::MenuRig(const std::filesystem::path& dataDir, const std::function<void()>& beforeLoad)
    : engine({.name = "menu", .dataDir = dataDir, .contentDir = RUCKUS_SOURCE_DIR "/content"}) {
    Log::SetPrintLevel(LogType::Warning);
    SceneLoader::Install(engine);
    Screen::SetSize(1280, 720);
    Input::SetMobile(false);
    // The engine exists here but the scene is not loaded yet, so whatever the hook stores is in
    // place when the scene's objects start.
    if (beforeLoad) {
        beforeLoad();
    }
    EXPECT_TRUE(engine.LoadScene("MainMenu"));
    // Stops after 30 frames, half a second at FrameTime, so a menu that never gets ready fails the
    // checks below instead of hanging the run.
    for (int frame = 0; frame < 30 && !(ScreenManager::instance() && ScreenManager::IsReadyForMatch());
         ++frame) {
        Frames(1);
    }
    EXPECT_TRUE(DataModel::isPrefabsLoaded());
    EXPECT_NE(ScreenManager::instance(), nullptr) << "the menu canvas is shown";
}

GameObject& MenuRig::Find(const std::string& path) const {
    // "MenuCanvas/MainMenuScreen/X" splits into the root "MenuCanvas" and the rest
    // "MainMenuScreen/X". Without a slash, npos makes substr take the whole path as the root's
    // name.
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    Transform* found = root == nullptr              ? nullptr
                       : slash == std::string::npos ? &root->GetTransform()
                                                    : root->GetTransform().Find(path.substr(slash + 1));
    EXPECT_NE(found, nullptr) << path;
    // A stand-in keeps the failing test running to its other checks.
    return found != nullptr ? found->GetGameObject() : GameObject::Create("Missing");
}

GameObject& MenuRig::InMainMenu(const std::string& path) const {
    return Find("MenuCanvas/MainMenuScreen/" + path);
}

Vector2 MenuRig::CentreOf(const GameObject& object) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform fails the check and yields a default point, so the test
    // runs on.
    const auto screen = rect != nullptr ? RectUtil::ScreenRect(*rect) : std::nullopt;
    EXPECT_TRUE(screen.has_value()) << object.Name();
    return screen ? screen->Center() : Vector2{};
}

MainMenuScreen& MenuRig::MainMenu() const {
    return *Find("MenuCanvas/MainMenuScreen").GetComponent<MainMenuScreen>();
}

ScreenManager& MenuRig::Screens() const {
    return *ScreenManager::instance();
}

MultiplayerController& MenuRig::Rooms() const {
    return *MultiplayerController::instance();
}

void MenuRig::Click(const GameObject& object) {
    InputState& input = InputState::Current();
    input.MouseMove(CentreOf(object));
    input.MouseButtonDown(0);
    Frames(1);
    input.MouseButtonUp(0);
    Frames(1);
}

void MenuRig::PressEscape() {
    InputState::Current().KeyDown(KeyCode::Escape);
    Frames(1);
    InputState::Current().KeyUp(KeyCode::Escape);
    Frames(1);
}

} // namespace ruckus::test
