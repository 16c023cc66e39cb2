#pragma once

#include "shared/GameEnums.h"

#include <string>

namespace ruckus {

/// The match clock of the game window: which modes count up, and the text it shows.
class MatchClock {
public:
    /// Modes whose clock shows the time since the map loaded; the others count down to the end.
    static bool CountsUp(GameMode mode);
    /// "MM:SS" of the minutes and seconds components; whole hours are not shown (3725 s is
    /// "02:05"), and a value that is not a number, infinite or negative shows as "00:00".
    static std::string Format(double seconds);
};

} // namespace ruckus
