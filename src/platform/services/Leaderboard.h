#pragma once

#include "platform/services/LeaderboardProvider.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ruckus {

/// The platform leaderboard of the current engine, for game code. Without a real leaderboard
/// service sign-in fails and the rest is written to the log.
class Leaderboard {
public:
    static void Authenticate(std::function<void(bool)> done);
    static void ShowUI();
    static void ReportScore(long long score, std::string_view board);
    /// Replaces the current engine's leaderboard service.
    static void SetProvider(std::unique_ptr<LeaderboardProvider> provider);

private:
    static LeaderboardProvider& Provider();
};

} // namespace ruckus
