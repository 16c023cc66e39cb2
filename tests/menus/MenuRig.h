#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/math/Vector2.h"

#include <filesystem>
#include <functional>
#include <string>

namespace ruckus {

class MainMenuScreen;
class MultiplayerController;
class ScreenManager;

namespace test {

/// The shipped menu scene on the shipped content, as the game starts it, in an engine with the
/// given data folder, stepped until the main menu has been shown. Settings may be stored before
/// the scene loads (a stored name, a launch flag). Pointers go in through the input layer, as the
/// window feeds them, on a desktop screen of 1280 x 720 unless told otherwise.
class MenuRig {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit MenuRig(const std::filesystem::path& dataDir, const std::function<void()>& beforeLoad = {});

    /// The object at path below the scene's root objects ("MenuCanvas/MainMenuScreen/...").
    GameObject& Find(const std::string& path) const;
    /// The object below the main menu screen ("LeftPanel/TeamFightButton").
    GameObject& InMainMenu(const std::string& path) const;
    /// The screen centre of that object's rectangle.
    Vector2 CentreOf(const GameObject& object) const;
    MainMenuScreen& MainMenu() const;
    ScreenManager& Screens() const;
    MultiplayerController& Rooms() const;

    void Frames(int count) { engine.RunFrames(count, FrameTime); }
    /// A left click of the mouse at the centre of the object, a frame down and a frame up.
    void Click(const GameObject& object);
    void PressEscape();

    Engine engine;
    EngineScope scope{engine};
};

} // namespace test
} // namespace ruckus
