#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// What the command line asked of the game.
struct AppOptions {
    bool headless = false;
    bool help = false;
    /// Frames to run before quitting; none means run until asked to quit.
    std::optional<int> frames;
    /// Game seconds to play before quitting (headless matches).
    std::optional<double> seconds;
    std::string map;
    std::string mode;
    std::string team;
    std::string server;
    std::string screenshot;
    /// A file that gets one JSON line a second of what the game is doing.
    std::string trace;
    /// Seconds between two trace lines.
    double traceEvery = 1.0;
    /// A menu screen to open at start, by its screen manager field ("gameConnectionScreen").
    std::string screen;
    bool bot = false;
    /// Computer fighters in an offline match; none: the default of the mode.
    std::optional<int> fighters;
    /// "easy", "normal" or "hard".
    std::string difficulty;
    /// Shows the frame-rate and ping counter.
    bool fps = false;
    /// Plays as on a phone: the touch controls, with the mouse as a finger.
    bool touch = false;
    /// Counts the device as weak, as a phone with little memory is.
    bool weakDevice = false;
    /// The 3-D scene's size against the window (0.5 to 1); none: chosen by the device.
    std::optional<float> renderScale;
    /// Holds a played window at most at this many frames per second.
    std::optional<int> maxFps;
    /// The character to play, by shop id, and clothing to wear, stored in the profile.
    std::string character;
    std::vector<std::string> wear;
    /// What the local advert service does: "play" its short videos, "never" have one ready, or
    /// "fail" to show them. Empty: play in a window, never in a headless run.
    std::string ads;

    /// Parses the arguments after the program name. On a bad argument returns none and fills `error`.
    static std::optional<AppOptions> Parse(const std::vector<std::string_view>& args, std::string& error);

    /// The options, and the modes and the maps (those with a scene among the content's scenes).
    static std::string Usage(const std::vector<std::string>& maps);
};

} // namespace ruckus
