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
    /// A menu screen to open at start, by its screen manager field ("gameConnectionScreen").
    std::string screen;
    bool bot = false;

    /// Parses the arguments after the program name. On a bad argument returns none and fills `error`.
    static std::optional<AppOptions> Parse(const std::vector<std::string_view>& args, std::string& error);

    static std::string Usage();
};

} // namespace ruckus
