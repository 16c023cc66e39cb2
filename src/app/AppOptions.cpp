/*
 * Turns the command line into an AppOptions value and supplies the help text. Parse walks the
 * arguments once, from left to right; an option that needs a value takes the next argument and
 * moves the loop's index past it. The first problem ends the parse with a message in error and no
 * options, so a caller never receives a half-filled set. Usage states the same limits in prose,
 * with the modes taken from the enum and the maps from the caller.
 */
#include "app/AppOptions.h"

#include "platform/core/TextNumber.h"
#include "shared/EnumNames.h"
#include "shared/GameEnums.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace ruckus {

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string_view>& args, std::string& error) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Taken before value() moves the index, so that messages still name the option and not its
        // value.
        const std::string_view arg = args[i];
        // Takes whatever comes next, even if it looks like an option: in "--map --bot" the map is
        // named "--bot". The index moves only when there is a value, and error is set when there
        // is none.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value", arg);
                return std::nullopt;
            }
            return args[++i];
        };
        // Fills a text field and reports whether a value was there. On false the message is
        // already set and the field untouched, so callers just return.
        const auto text = [&](std::string& field) {
            const auto v = value();
            if (v) {
                field = std::string(*v);
            }
            return v.has_value();
        };
        // Sets a flag and reads on, so a bad option after --help still fails the parse.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--fps") {
            options.fps = true;
        } else if (arg == "--touch") {
            options.touch = true;
        } else if (arg == "--weak-device") {
            options.weakDevice = true;
        } else if (arg == "--max-fps") {
            const auto v = value();
            int fps = 0;
            // No message here, because value() has written it.
            if (!v) {
                return std::nullopt;
            }
            // Zero is refused, as a limit of no frames per second makes no sense; --frames and
            // --seconds accept it.
            if (!ParseNumber(*v, fps) || fps <= 0) {
                error = fmt::format("--max-fps takes a whole number of frames per second, not '{}'", *v);
                return std::nullopt;
            }
            options.maxFps = fps;
        } else if (arg == "--render-scale") {
            const auto v = value();
            float scale = 0;
            if (!v) {
                return std::nullopt;
            }
            // The bounds go to ParseNumber itself, so text that is no number and a number out of
            // range get the same message.
            if (!ParseNumber(*v, scale, 0.5f, 1.0f)) {
                error = fmt::format("--render-scale takes a number from 0.5 to 1, not '{}'", *v);
                return std::nullopt;
            }
            options.renderScale = scale;
        } else if (arg == "--frames") {
            const auto v = value();
            int frames = 0;
            if (!v) {
                return std::nullopt;
            }
            // A negative count reaches this test, since value() hands over "-1" like any other
            // text.
            if (!ParseNumber(*v, frames) || frames < 0) {
                error = fmt::format("--frames takes a whole number of frames, not '{}'", *v);
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--seconds") {
            const auto v = value();
            double seconds = 0;
            if (!v) {
                return std::nullopt;
            }
            // Negated so that NaN, for which seconds >= 0 is false, is refused along with negative
            // times.
            if (!ParseNumber(*v, seconds) || !(seconds >= 0)) {
                error = fmt::format("--seconds takes a number of seconds, not '{}'", *v);
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--fighters") {
            const auto v = value();
            int fighters = 0;
            if (!v) {
                return std::nullopt;
            }
            // The bounds are repeated in the message and in Usage; the three must change together.
            if (!ParseNumber(*v, fighters) || fighters < 0 || fighters > 15) {
                error = fmt::format("--fighters takes a number of fighters from 0 to 15, not '{}'", *v);
                return std::nullopt;
            }
            options.fighters = fighters;
        } else if (arg == "--difficulty") {
            if (!text(options.difficulty)) {
                return std::nullopt;
            }
            // The field already holds the new text when it is checked. That does no harm, since a
            // refusal discards the whole options object. The comparison is exact, so "Hard" is
            // refused.
            if (options.difficulty != "easy" && options.difficulty != "normal" &&
                options.difficulty != "hard") {
                error = fmt::format("--difficulty takes easy, normal or hard, not '{}'", options.difficulty);
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            if (!text(options.ads)) {
                return std::nullopt;
            }
            // The same exact check as for the difficulty; an option that is not given keeps its
            // default and is not tested.
            if (options.ads != "play" && options.ads != "never" && options.ads != "fail") {
                error = fmt::format("--ads takes play, never or fail, not '{}'", options.ads);
                return std::nullopt;
            }
        } else if (arg == "--map") {
            // Any text passes, since Parse has no list of maps to compare with; a misspelt name is
            // not noticed here. The mode, server, file, screen and character options are taken
            // over unchecked in the same way.
            if (!text(options.map)) {
                return std::nullopt;
            }
        } else if (arg == "--mode") {
            if (!text(options.mode)) {
                return std::nullopt;
            }
        } else if (arg == "--team") {
            if (!text(options.team)) {
                return std::nullopt;
            }
            // Capital letters only: "a" is refused.
            if (options.team != "A" && options.team != "B") {
                error = fmt::format("--team takes A or B, not '{}'", options.team);
                return std::nullopt;
            }
        } else if (arg == "--server") {
            if (!text(options.server)) {
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!text(options.screenshot)) {
                return std::nullopt;
            }
        } else if (arg == "--trace") {
            if (!text(options.trace)) {
                return std::nullopt;
            }
        } else if (arg == "--trace-every") {
            const auto v = value();
            if (!v) {
                return std::nullopt;
            }
            // Parsed straight into the field, which is fine because a failure drops the options.
            // The range is tested in its positive form and negated, so NaN is refused too.
            if (!ParseNumber(*v, options.traceEvery) ||
                !(options.traceEvery >= 0.05 && options.traceEvery <= 60.0)) {
                error = fmt::format("--trace-every takes a number of seconds from 0.05 to 60, not '{}'", *v);
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            if (!text(options.screen)) {
                return std::nullopt;
            }
        } else if (arg == "--character") {
            if (!text(options.character)) {
                return std::nullopt;
            }
        } else if (arg == "--wear") {
            // Adds an empty entry and fills it in place, so each --wear adds one item in the order
            // given. The options with a single field instead keep the last value when repeated. A
            // missing value leaves the empty entry behind, but only in options that are discarded.
            if (!text(options.wear.emplace_back())) {
                return std::nullopt;
            }
        } else {
            // Stray words end up here too, as does "--map=NAME": the whole argument is compared,
            // so a value must stand as an argument of its own.
            error = fmt::format("unknown option '{}'", arg);
            return std::nullopt;
        }
    }
    // A success leaves error as the caller passed it, so the returned optional is what tells
    // success from failure.
    return options;
}

// Returns the text and leaves printing to the caller. The two pairs of braces near the end take
// the modes and then the maps, in the order of the arguments; a literal brace added to the text
// would have to be doubled for the formatter. Option names, defaults and ranges are written out by
// hand, so a change in Parse needs one here.
std::string AppOptions::Usage(const std::vector<std::string>& maps) {
    return fmt::format(
        "Usage: ruckus [options]\n"
        "  --help               show this text\n"
        "  --headless           run without a window, at a fixed 1/60 s frame time\n"
        "  --frames N           quit after N frames\n"
        "  --seconds S          quit after S seconds of game time\n"
        "  --map NAME           play an offline match in this map; online, the map of a room made here\n"
        "  --mode MODE          the game mode of that match (without --map, the mode's own map); with\n"
        "                       --server, join a random room of the mode through the room server\n"
        "  --team A|B           the team to join in team modes\n"
        "  --fighters N         computer fighters in an offline match (0 to 15; fight modes: 5); online,\n"
        "                       a room made here is topped up with fighters to N + 1 players\n"
        "  --difficulty D       how well they play: easy, normal (the default) or hard\n"
        "  --server HOST:PORT   the room server (default: $RUCKUS_SERVER, else 127.0.0.1)\n"
        "  --bot                play as a simple bot (headless player client)\n"
        "  --screenshot FILE    render and save the last frame as a PNG\n"
        "  --trace FILE         write one JSON line a second of what the game does\n"
        "  --trace-every S      a trace line every S seconds (0.05 to 60; 1 by default)\n"
        "  --fps                show the frame-rate and ping counter\n"
        "  --max-fps N          draw at most N frames per second\n"
        "  --render-scale S     draw the 3-D scene at S (0.5 to 1) of the window's size, the interface\n"
        "                       at full size (default: 1 on a GPU, adapting to the frame rate on a\n"
        "                       software renderer or a weak device; 1 for --screenshot)\n"
        "  --touch              play with the touch controls, the mouse acting as a finger\n"
        "  --weak-device        play as on a weak phone: fewer shadows and effects\n"
        "  --screen NAME        open a menu screen at start: gameConnectionScreen (the room\n"
        "                       browser), gameTypeSelectScreen (the create-game screen), shopScreen\n"
        "                       (the shop) or freeMoneyScreen (free coins)\n"
        "  --character ID       play this character (Rooster, Hen, Ninja), kept in the profile\n"
        "  --wear ID            wear this hat, eyes, smile or shoes (again for more), kept in the\n"
        "                       profile as the shop's apply button keeps it\n"
        "  --ads play|never|fail  the stand-in advert service plays its short videos (the default in\n"
        "                       a window), never has one ready (headless), or fails to show them\n"
        "Modes: {}\n"
        "Maps: {}\n"
        "Names of maps and modes may be written in any case.\n"
        "Environment: RUCKUS_DATA_DIR (profile and settings), RUCKUS_CONTENT_DIR (content).\n",
        fmt::join(EnumNames<GameMode>(), ", "), fmt::join(maps, ", "));
}

} // namespace ruckus
