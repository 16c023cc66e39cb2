#include "app/GameApp.h"

#include "app/HeadlessBot.h"
#include "app/QuickPlay.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/BaseScreen.h"
#include "menus/ScreenManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Network.h"
#include "platform/render/RenderHost.h"
#include "platform/services/DataPaths.h"
#include "platform/services/Settings.h"
#include "shared/EnumNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace ruckus {

int GameApp::Run() {
    const auto dataDir = DataPaths::DataDir();
    const auto contentDir = DataPaths::ContentDir();
    Log::Info("app", "Ruckus starting; data in {}, content in {}", dataDir.string(), contentDir.string());
    Engine engine({.name = "ruckus", .dataDir = dataDir, .contentDir = contentDir});
    SceneLoader::Install(engine);
    // Before the first scene's rooms component makes the client.
    Network::SetServer(ServerAddress::Choose(options.server));
    if (!engine.LoadScene("MainMenu")) {
        Log::Error("app", "the first scene \"MainMenu\" is not in the content");
        return 1;
    }
    const std::unique_ptr<RenderHost> screen = OpenScreen(engine);
    // Only a played game is heard; headless runs and screenshot captures stay silent.
    if (!options.headless && options.screenshot.empty()) {
        AudioDevice::Open();
    }
    if (!options.screenshot.empty() && !screen) {
        return 1;
    }
    if (options.bot ? !StartBot()
        : Online()  ? !StartOnlineMatch()
                    : !options.map.empty() && !StartOfflineMatch(engine)) {
        return 1;
    }
    if (!options.screen.empty() && !ShowMenuScreen(engine)) {
        return 1;
    }
    if (!options.screenshot.empty()) {
        options.frames = options.frames.value_or(kScreenshotFrames);
        screen->CaptureAfterFrames(*options.frames);
    }
    RunFrames(engine, screen != nullptr);
    if (!options.screenshot.empty() && !screen->SaveCapture(options.screenshot)) {
        return 1;
    }
    Settings::Flush();
    Log::Info("app", "Ruckus stopped after {} frames", Time::FrameCount());
    if (bot) {
        fmt::print("{}\n", bot->Result().Line());
        return bot->Result().failure.empty() ? 0 : 1;
    }
    return 0;
}

std::unique_ptr<RenderHost> GameApp::OpenScreen(Engine& engine) const {
    if (options.headless) {
        if (!options.screenshot.empty()) {
            Log::Error("app", "--screenshot draws the game; it cannot run --headless");
        }
        return nullptr;
    }
    auto screen = RenderHost::Open(engine, !options.screenshot.empty());
    if (!screen) {
        Log::Warning("app", "no window could be opened; running headless in real time");
    }
    return screen;
}

bool GameApp::StartOfflineMatch(Engine& engine) const {
    const std::optional<MapID> map = EnumFromName<MapID>(options.map);
    if (!map || engine.BuildIndexOf(options.map) < 0) {
        Log::Error("app", "--map '{}' is no map scene of the game", options.map);
        return false;
    }
    const std::optional<GameMode> mode = EnumFromName<GameMode>(options.mode);
    if (!mode) {
        Log::Error("app", "--mode '{}' is no game mode (PvPsandbox, TeamFight, Sandbox, ...)", options.mode);
        return false;
    }
    if (!StepUntil(engine,
                   [] { return DataModel::isPrefabsLoaded() && MultiplayerController::instance(); })) {
        Log::Error("app", "the first scene did not get ready for a match");
        return false;
    }
    Log::Info("app", "offline {} match in {}", options.mode, options.map);
    Network::SetOfflineMode(true);
    Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    MultiplayerController::gameType() = *mode;
    Network::LoadLevel(options.map);
    if (!StepUntil(engine, [] { return GameController::instance() != nullptr; })) {
        Log::Error("app", "the map '{}' has no match controller", options.map);
        return false;
    }
    MultiplayerController::instance()->JoinToTeam(ChosenTeam());
    return true;
}

bool GameApp::ReadOnlineMatch(GameMode& mode, std::optional<MapID>& map) const {
    const std::optional<GameMode> named = EnumFromName<GameMode>(options.mode);
    if (!named) {
        Log::Error("app", "an online match needs a --mode (PvPsandbox, TeamFight, ...), not '{}'",
                   options.mode);
        return false;
    }
    map = EnumFromName<MapID>(options.map);
    if (!options.map.empty() && !map) {
        Log::Error("app", "--map '{}' is no map of the game", options.map);
        return false;
    }
    mode = *named;
    return true;
}

bool GameApp::Online() const {
    return !options.server.empty() && !options.mode.empty();
}

bool GameApp::StartOnlineMatch() const {
    GameMode mode = GameMode::PvPsandbox;
    std::optional<MapID> map;
    if (!ReadOnlineMatch(mode, map)) {
        return false;
    }
    QuickPlay& join = GameObject::Create("QuickPlay").AddComponent<QuickPlay>();
    join.mode = mode;
    join.map = map;
    join.team = ChosenTeam();
    return true;
}

bool GameApp::StartBot() {
    GameMode mode = GameMode::PvPsandbox;
    std::optional<MapID> map;
    if (!ReadOnlineMatch(mode, map)) {
        return false;
    }
    HeadlessBot& player = GameObject::Create("HeadlessBot").AddComponent<HeadlessBot>();
    player.mode = mode;
    player.map = map;
    player.team = ChosenTeam();
    player.seconds = options.seconds.value_or(kBotSeconds);
    player.seed = std::random_device{}();
    bot = Ref<HeadlessBot>(player);
    return true;
}

bool GameApp::ShowMenuScreen(Engine& engine) const {
    const std::vector<std::pair<std::string_view, Ref<BaseScreen> ScreenManager::*>> screens{
        {"gameConnectionScreen", &ScreenManager::gameConnectionScreen},
        {"gameTypeSelectScreen", &ScreenManager::gameTypeSelectScreen}};
    const auto named = std::find_if(screens.begin(), screens.end(),
                                    [this](const auto& entry) { return entry.first == options.screen; });
    if (named == screens.end()) {
        Log::Error("app", "--screen '{}' is no menu screen (gameConnectionScreen, gameTypeSelectScreen)",
                   options.screen);
        return false;
    }
    // The screen manager wakes with the menu, once the loading screen has finished.
    if (!StepUntil(engine, [] { return ScreenManager::instance() != nullptr; })) {
        Log::Error("app", "the menu did not show");
        return false;
    }
    ScreenManager& manager = *ScreenManager::instance();
    if (BaseScreen* screen = (manager.*(named->second)).Get()) {
        manager.ShowScreen(*screen);
    }
    return true;
}

TeamID GameApp::ChosenTeam() const {
    return options.team == "A" ? TeamID::TeamA : options.team == "B" ? TeamID::TeamB : TeamID::None;
}

bool GameApp::StepUntil(Engine& engine, const std::function<bool()>& done) {
    for (int frame = 0; frame < kStartFrameLimit && !done(); ++frame) {
        engine.Step(kHeadlessFrameTime);
    }
    return done();
}

void GameApp::RunFrames(Engine& engine, bool windowed) const {
    using Clock = std::chrono::steady_clock;
    // A visible window waits for the display's refresh on each frame.
    const bool played = windowed && options.screenshot.empty();
    const bool paced = !options.headless || bot || Online();
    auto lastFrame = Clock::now();
    auto nextFrame = lastFrame;
    for (int frame = 0; !ShouldStop(engine, frame); ++frame) {
        if (played) {
            // A played game follows the wall clock at any frame rate; a stall counts as at most
            // kMaxFrameTime, so one hitch does not throw everything across the map.
            const auto now = Clock::now();
            const float elapsed = std::chrono::duration<float>(now - lastFrame).count();
            lastFrame = now;
            engine.Step(std::clamp(elapsed, 0.0f, kMaxFrameTime));
            continue;
        }
        engine.Step(kHeadlessFrameTime);
        if (paced) {
            // Without a window to pace us, keep game time in step with the wall clock (and with
            // the room's network clock, online).
            nextFrame +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kHeadlessFrameTime));
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

bool GameApp::ShouldStop(const Engine& engine, int framesDone) const {
    if (quitRequested || engine.QuitRequested()) {
        return true;
    }
    if (options.frames && framesDone >= *options.frames) {
        return true;
    }
    if (bot) {
        return bot->Finished();
    }
    return options.seconds && engine.Clock().GameTime() >= *options.seconds;
}

} // namespace ruckus
