/*
 * Runs the program from parsed options to an exit status. Run prepares the data folder, the
 * services and the first scene, optionally opens a window, starts a bot, an online match, an
 * offline match or just the menu, and then steps frames until ShouldStop says the run is over.
 * Start-up helpers return false after logging the reason, and Run turns that into status 1. The
 * helpers that must wait for the game to reach some state step the engine themselves through
 * StepUntil, before the main loop begins. What follows start-up is steered by the options, by the
 * bot reference and by a quit flag shared by the whole process.
 */
#include "app/GameApp.h"

#include "actors/ComputerFighters.h"
#include "app/GameTrace.h"
#include "app/HeadlessBot.h"
#include "app/PlayerOutfit.h"
#include "app/QuickPlay.h"
#include "localization/Device.h"
#include "localization/FPSLogger.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/BaseScreen.h"
#include "menus/OfflineMatchPanel.h"
#include "menus/ScreenManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/Network.h"
#include "platform/render/RenderHost.h"
#include "platform/services/Ads.h"
#include "platform/services/DataPaths.h"
#include "platform/services/LocalAdsProvider.h"
#include "platform/services/Settings.h"
#include "shared/EnumNames.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace ruckus {

int GameApp::Run() {
    // A headless player keeps its settings (its automatic fire among them) in memory, out of the
    // person's profile, unless it is given a data folder of its own.
    const char* ownData = std::getenv("RUCKUS_DATA_DIR");
    // A variable that is set but empty counts as not set. The empty path stands for settings held
    // in memory, as the log line below spells out.
    const auto dataDir = options.bot && (ownData == nullptr || *ownData == '\0') ? std::filesystem::path()
                                                                                 : DataPaths::DataDir();
    const auto contentDir = DataPaths::ContentDir();
    Log::Info("app", "Ruckus starting; data in {}, content in {}",
              dataDir.empty() ? "memory" : dataDir.string(), contentDir.string());
    // Declared before the window and the trace, so it is destroyed after them; both are built on a
    // reference to it.
    Engine engine({.name = "ruckus", .dataDir = dataDir, .contentDir = contentDir});
    SceneLoader::Install(engine);
    // Comes before OpenScreen, because ChooseRenderScale asks Device::isWeakDevice() when the
    // window opens.
    Device::ForceWeak(options.weakDevice);
    const std::string ads = options.ads.empty() ? (options.headless ? "never" : "play") : options.ads;
    Ads::SetProvider(std::make_unique<LocalAdsProvider>(*LocalAdsProvider::Parse(ads)));
    // Before the first scene's rooms component makes the client.
    Network::SetServer(ServerAddress::Choose(options.server));
    // Before the first scene, so the menu's turntable already shows the outfit.
    if (std::string error; !PlayerOutfit{options.character, options.wear}.Store(error)) {
        Fail(error);
        return 1;
    }
    if (!engine.LoadScene("MainMenu")) {
        Log::Error("app", "the first scene \"MainMenu\" is not in the content");
        return 1;
    }
    const std::unique_ptr<RenderHost> screen = OpenScreen(engine);
    // Touch input is switched on even without a window; only the mouse-as-finger part needs one.
    if (options.touch) {
        Input::SetMobile(true);
        if (screen) {
            screen->MouseAsFinger(true);
        }
    }
    // The settings may show the counter in any scene; --fps shows it from the start.
    FPSLogger::Create(options.fps);
    // Built in place and never moved: the hook that GameTrace registers with the engine captures
    // the trace's own address.
    std::optional<GameTrace> trace;
    if (!options.trace.empty()) {
        trace.emplace(engine, options.trace, options.traceEvery);
    }
    // Only a played game is heard; headless runs and screenshot captures stay silent.
    if (!options.headless && options.screenshot.empty()) {
        AudioDevice::Open();
    }
    // Covers both --screenshot with --headless and a window that failed to open. The screenshot
    // steps further down use the screen without checking it again, relying on this exit.
    if (!options.screenshot.empty() && !screen) {
        return 1;
    }
    // The first case that fits wins: a bot, then an online match, then an offline match if a map
    // or a mode was named. With none of them nothing is started and the run stays in the main
    // menu.
    if (options.bot ? !StartBot()
        : Online()  ? !StartOnlineMatch()
                    : (!options.map.empty() || !options.mode.empty()) && !StartOfflineMatch(engine)) {
        return 1;
    }
    if (!options.screen.empty() && !ShowMenuScreen(engine)) {
        return 1;
    }
    if (!options.screenshot.empty()) {
        // The default is written back into the options because ShouldStop reads the same field;
        // the loop then ends at the very frame count the capture was asked for.
        options.frames = options.frames.value_or(kScreenshotFrames);
        screen->CaptureAfterFrames(*options.frames);
    }
    RunFrames(engine, screen != nullptr);
    if (!options.screenshot.empty() && !screen->SaveCapture(options.screenshot)) {
        return 1;
    }
    Settings::Flush();
    Log::Info("app", "Ruckus stopped after {} frames", Time::FrameCount());
    // A bot run reports its result as one line on standard output, and a non-empty failure text
    // becomes exit status 1, so a calling script can judge the run.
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
        // Null here does not change options.headless, so RunFrames still paces this run by the
        // wall clock.
        Log::Warning("app", "no window could be opened; running headless in real time");
        return nullptr;
    }
    screen->SetRenderScale(ChooseRenderScale(*screen));
    return screen;
}

// The order matters: an explicit --render-scale beats the screenshot rule, and the screenshot rule
// beats the slow-renderer and weak-device checks, so a capture never adapts its size by itself.
RenderScale GameApp::ChooseRenderScale(const RenderHost& screen) const {
    if (options.renderScale) {
        return RenderScale::Fixed(*options.renderScale);
    }
    // A screenshot is looked at, not played: it keeps every pixel of the scene.
    if (!options.screenshot.empty()) {
        return {};
    }
    if (screen.SoftwareRenderer()) {
        return RenderScale::Automatic("software renderer " + screen.RendererName());
    }
    if (Device::isWeakDevice()) {
        return RenderScale::Automatic("weak device");
    }
    return {};
}

bool GameApp::StartOfflineMatch(Engine& engine) const {
    const std::optional<GameMode> mode = ReadMode(options.mode.empty() ? "PvPsandbox" : options.mode);
    std::optional<MapID> map;
    // A bad mode stops here before the map is read, so only one complaint is printed.
    if (!mode || !ReadMap(map)) {
        return false;
    }
    // The main menu leaves offline mode when it shows, so the match waits for it.
    if (!StepUntil(engine, [] {
            return DataModel::isPrefabsLoaded() && MultiplayerController::instance() &&
                   ScreenManager::IsReadyForMatch();
        })) {
        Log::Error("app", "the first scene did not get ready for a match");
        return false;
    }
    // The argument of value_or is evaluated even when --map was given, so the data model must
    // exist by now in either case.
    const MapID chosen = map.value_or(DataModel::instance()->GetRandomMap(*mode));
    ComputerFighters::Requested() = {options.fighters, FighterDifficultyFromName(options.difficulty)};
    OfflineMatchPanel::StartOfflineMatch(*mode, chosen);
    // A second wait with its own full frame limit. Joining a team has to come after it, once the
    // match scene has its controller.
    if (!StepUntil(engine, [] { return GameController::instance() != nullptr; })) {
        Log::Error("app", "the map '{}' has no match controller", EnumName(chosen));
        return false;
    }
    MultiplayerController::instance()->JoinToTeam(ChosenTeam());
    return true;
}

// Writes mode only on success. A map left out is no error: map stays none and is passed on that
// way to the quick play or the bot.
bool GameApp::ReadOnlineMatch(GameMode& mode, std::optional<MapID>& map) const {
    if (options.mode.empty()) {
        Fail(fmt::format("an online match needs a --mode: {}", fmt::join(EnumNames<GameMode>(), ", ")));
        return false;
    }
    const std::optional<GameMode> named = ReadMode(options.mode);
    if (!named || !ReadMap(map)) {
        return false;
    }
    mode = *named;
    return true;
}

std::optional<GameMode> GameApp::ReadMode(std::string_view name) {
    const std::optional<GameMode> mode = EnumFromAnyCase<GameMode>(name);
    if (!mode) {
        Fail(fmt::format("'{}' is no game mode; the modes are {}", name,
                         fmt::join(EnumNames<GameMode>(), ", ")));
    }
    return mode;
}

bool GameApp::ReadMap(std::optional<MapID>& map) const {
    if (options.map.empty()) {
        return true;
    }
    // Assigned before the content is checked, so after a false return map may hold a known map
    // that has no scene file; callers must not use it then.
    map = EnumFromAnyCase<MapID>(options.map);
    const std::vector<std::string> maps = MapsInContent();
    if (!map || std::find(maps.begin(), maps.end(), EnumName(*map)) == maps.end()) {
        Fail(fmt::format("'{}' is no map of the game; the maps are {}", options.map, fmt::join(maps, ", ")));
        return false;
    }
    return true;
}

std::vector<std::string> GameApp::MapsInContent() {
    const std::filesystem::path scenes = DataPaths::ContentDir() / "scenes";
    std::vector<std::string> maps;
    for (const std::string& name : EnumNames<MapID>()) {
        // The error_code overload does not throw; a folder that is absent or unreadable simply
        // yields no maps.
        std::error_code error;
        if (std::filesystem::is_regular_file(scenes / (name + ".json"), error)) {
            maps.push_back(name);
        }
    }
    return maps;
}

void GameApp::Fail(const std::string& message) {
    // The message goes in as an argument, not as the format string, since it can contain braces
    // typed on the command line.
    Log::Error("app", "{}", message);
    std::fprintf(stderr, "ruckus: %s\n", message.c_str());
}

// Both are needed: --server alone leaves the run in the menu with that server chosen, and --server
// with only --map starts an offline match.
bool GameApp::Online() const {
    return !options.server.empty() && !options.mode.empty();
}

bool GameApp::StartOnlineMatch() const {
    GameMode mode = GameMode::PvPsandbox;
    std::optional<MapID> map;
    if (!ReadOnlineMatch(mode, map)) {
        return false;
    }
    // A room this player makes is topped up with fighters when they are asked for.
    ComputerFighters::Requested() = {options.fighters, FighterDifficultyFromName(options.difficulty)};
    // Nothing is awaited here. The component gets its fields before the next engine step and does
    // its work while RunFrames steps the game.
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
    // The time limit is handed to the bot because ShouldStop asks bot->Finished() and never
    // reaches its own check of options.seconds when a bot exists.
    player.seconds = options.seconds.value_or(kBotSeconds);
    player.seed = std::random_device{}();
    // From here on the set reference marks a bot run for RunFrames, ShouldStop and the exit
    // status.
    bot = Ref<HeadlessBot>(player);
    return true;
}

bool GameApp::ShowMenuScreen(Engine& engine) const {
    // Maps each option name to a pointer to the ScreenManager field, so the name can be checked
    // before any manager exists. A new entry also belongs in the error text below.
    const std::vector<std::pair<std::string_view, Ref<BaseScreen> ScreenManager::*>> screens{
        {"gameConnectionScreen", &ScreenManager::gameConnectionScreen},
        {"gameTypeSelectScreen", &ScreenManager::gameTypeSelectScreen},
        {"shopScreen", &ScreenManager::shopScreen},
        {"freeMoneyScreen", &ScreenManager::freeMoneyScreen}};
    const auto named = std::find_if(screens.begin(), screens.end(),
                                    [this](const auto& entry) { return entry.first == options.screen; });
    if (named == screens.end()) {
        Log::Error("app",
                   "--screen '{}' is no menu screen (gameConnectionScreen, gameTypeSelectScreen, shopScreen, "
                   "freeMoneyScreen)",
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

// Only a capital A or B matches; anything else, the empty default included, gives TeamID::None.
TeamID GameApp::ChosenTeam() const {
    return options.team == "A" ? TeamID::TeamA : options.team == "B" ? TeamID::TeamB : TeamID::None;
}

// Tests done() before each step, so a condition that already holds costs no frame. It is asked
// once more at the end and must therefore bear repeated calls. The limit of 600 frames at 1/60 s
// is 10 seconds of game time, stepped without sleeping.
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
    // Only a plain headless run, with neither bot nor server match, goes as fast as the machine
    // allows.
    const bool paced = !options.headless || bot || Online();
    auto lastFrame = Clock::now();
    auto nextFrame = lastFrame;
    for (int frame = 0; !ShouldStop(engine, frame); ++frame) {
        if (played) {
            // A played game follows the wall clock at any frame rate; a stall counts as at most
            // kMaxFrameTime, so one hitch does not throw everything across the map.
            if (options.maxFps) {
                // Measured from the start of the previous frame: at 50 frames per second the next
                // one starts no sooner than 20 ms after it, and a frame that took longer does not
                // wait at all.
                std::this_thread::sleep_until(lastFrame +
                                              std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / *options.maxFps)));
            }
            const auto now = Clock::now();
            const float elapsed = std::chrono::duration<float>(now - lastFrame).count();
            // Takes the real time, not the clamped step, so time beyond the limit is dropped:
            // after a 2 s stall the game advances 0.1 s and never makes up the other 1.9 s.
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
            // The deadline moves on from the previous deadline, not from the present moment, so
            // late wake-ups do not add up; after a slow frame the next ones run without sleeping
            // until they have caught up.
            std::this_thread::sleep_until(nextFrame);
        }
    }
}

bool GameApp::ShouldStop(const Engine& engine, int framesDone) const {
    if (quitRequested || engine.QuitRequested()) {
        return true;
    }
    // Counts only the frames of RunFrames, not those spent in StepUntil, and applies to bots too.
    // With a limit of 0 the loop ends before its first step.
    if (options.frames && framesDone >= *options.frames) {
        return true;
    }
    if (bot) {
        return bot->Finished();
    }
    // Compares the engine's own game clock, not a time counted from the start of the loop.
    return options.seconds && engine.Clock().GameTime() >= *options.seconds;
}

} // namespace ruckus
