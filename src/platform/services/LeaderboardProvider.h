#pragma once

#include <functional>
#include <string_view>

namespace ruckus {

/// What the game asks of a platform leaderboard service.
class LeaderboardProvider {
public:
    virtual ~LeaderboardProvider() = default;
    /// Signs the player in; `done` (when set) gets whether that worked.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    /// Shows the service's own leaderboard screen.
    virtual void ShowUI() = 0;
    /// Posts `score` to the leaderboard `board`.
    virtual void ReportScore(long long score, std::string_view board) = 0;
};

} // namespace ruckus
