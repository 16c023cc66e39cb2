#pragma once

#include "platform/core/Event.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace ruckus {

class Engine;

/// What the game did, for tests that play it from outside: once a second (or as often as asked),
/// one JSON line with the scene, the screen shown, the local character's position and yaw, the
/// view's yaw and pitch, health, weapon in hand, ammunition, kills and deaths, the coin balance, the
/// real and game time and frame rate, the buttons and text fields shown with where they sit in the
/// window, the chat lines shown, and whether the window holds the pointer.
class GameTrace {
public:
    /// Starts writing to file (replacing it); a file that cannot be opened is logged and no trace
    /// is written.
    GameTrace(Engine& engine, const std::filesystem::path& file, double secondsPerLine = 1.0);

    /// The current line's text, without the line break.
    std::string Line(double realSeconds, double framesPerSecond) const;

private:
    void AtFrameEnd();

    Engine& engine;
    std::ofstream out;
    double secondsPerLine;
    Subscription frameEnd;
    double lastLineAt = 0.0;
    double lastLineGameTime = 0.0;
    int64_t lastLineFrame = 0;
};

} // namespace ruckus
