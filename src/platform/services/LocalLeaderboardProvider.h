#pragma once

#include "platform/services/LeaderboardProvider.h"

namespace ruckus {

/// The leaderboard service of a build without one: sign-in fails at once (the callback runs before
/// Authenticate returns); showing and posting are written to the log.
class LocalLeaderboardProvider : public LeaderboardProvider {
public:
    void Authenticate(std::function<void(bool)> done) override;
    void ShowUI() override;
    void ReportScore(long long score, std::string_view board) override;
};

} // namespace ruckus
