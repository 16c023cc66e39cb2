#pragma once

namespace ruckus {

/// The two team scores of a team match, as the match controller keeps and shares them.
struct TeamsScores {
    int TeamAScore = 0;
    int TeamBScore = 0;
};

} // namespace ruckus
