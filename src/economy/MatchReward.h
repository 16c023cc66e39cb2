#pragma once

#include <cstdint>

namespace ruckus {

/// What the end of a match pays the local player, in coins and experience.
class MatchReward {
public:
    /// Coins (and experience) per listed player for a match in which every kill was the local
    /// player's.
    static constexpr int PerPlayer = 5;

    /// The local player's share of the match's kills, times PerPlayer for each of the players:
    /// ceil(ownFrags / totalFrags × PerPlayer × players) in single precision, a total of 0 kills
    /// counting as 1, and never below 1.
    static int FragShare(int ownFrags, int64_t totalFrags, int players);
    /// Adds the experience (which tells the level widgets) and the coins; both reach the store
    /// in one transaction. Negative amounts pay nothing.
    static void Pay(int coins, int exp);
};

} // namespace ruckus
