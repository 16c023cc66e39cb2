#pragma once

#include "app/AppOptions.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderScale.h"
#include "shared/GameEnums.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class Engine;
class HeadlessBot;
class RenderHost;

/// The game program: one engine with the player's data folder and the game's content, started in
/// the first scene and stepped until it quits or the command line's limit is reached.
class GameApp {
public:
    explicit GameApp(AppOptions options) : options(std::move(options)) {}

    /// Runs the game; the process exit status.
    int Run();

    /// The maps that have a scene in the content, by name.
    static std::vector<std::string> MapsInContent();

    /// Asks a running game to quit at the end of its frame (signal handlers call it).
    static void RequestQuit() { quitRequested = true; }

private:
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
    /// The longest time step of a played frame, seconds: a stall counts as no more.
    static constexpr float kMaxFrameTime = 0.1f;
    /// How long start-up may take before an offline match gives up.
    static constexpr int kStartFrameLimit = 600;
    /// Frames a --screenshot run draws when --frames does not say.
    static constexpr int kScreenshotFrames = 60;
    /// How long a --bot plays when --seconds does not say.
    static constexpr double kBotSeconds = 60;

    /// Loads the --map scene (the mode's own map without one) as an offline match of --mode
    /// once the catalogue is ready, and joins --team as the team panel would. False (logged)
    /// when the names are no map or mode.
    bool StartOfflineMatch(Engine& engine) const;
    /// A headless player client for --server and --mode (and --map, --team, --seconds); false
    /// (logged) when the names are no mode or map.
    bool StartBot();
    /// --server with --mode: the match is played through the room server.
    bool Online() const;
    /// Quick play through the room server for the player at the screen.
    bool StartOnlineMatch() const;
    /// The mode and map of --mode and --map for a match through the room server.
    bool ReadOnlineMatch(GameMode& mode, std::optional<MapID>& map) const;
    /// A mode by its name in any case; none (said on the console) for no mode.
    static std::optional<GameMode> ReadMode(std::string_view name);
    /// --map in any case, or none when not given; false (said on the console) for no map scene.
    bool ReadMap(std::optional<MapID>& map) const;
    /// Tells the player at the console, and the log, why the run cannot start.
    static void Fail(const std::string& message);
    /// Opens the --screen menu screen once the menu shows; false (logged) for an unknown name.
    bool ShowMenuScreen(Engine& engine) const;
    /// --team as a team.
    TeamID ChosenTeam() const;
    /// The window and renderer, unless the run is headless; null when none can be opened.
    std::unique_ptr<RenderHost> OpenScreen(Engine& engine) const;
    /// The asked-for scale, else full size on a GPU and an adapting one where pixels are dear.
    RenderScale ChooseRenderScale(const RenderHost& screen) const;
    /// Steps frames until done() holds; false when it still does not after kStartFrameLimit.
    static bool StepUntil(Engine& engine, const std::function<bool()>& done);
    /// Steps frames until the run is over; a window's frames take the real time elapsed.
    void RunFrames(Engine& engine, bool windowed) const;
    bool ShouldStop(const Engine& engine, int framesDone) const;

    AppOptions options;
    Ref<HeadlessBot> bot;
    static inline std::atomic<bool> quitRequested = false;
};

} // namespace ruckus
