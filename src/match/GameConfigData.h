#pragma once

#include "match/SavedGameInfo.h"

namespace ruckus {

/// The match configuration the match controller keeps for the whole run.
struct GameConfigData {
    int ArenaID = 0;
    /// Length of one timed match, in seconds.
    double levelDuration = 220.0;
    SavedGameInfo savedGame;
};

} // namespace ruckus
