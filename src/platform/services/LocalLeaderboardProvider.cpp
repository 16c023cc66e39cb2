/*
 * Stands in for a leaderboard service by logging each request, and answers a sign-in with failure.
 */
#include "platform/services/LocalLeaderboardProvider.h"

#include "platform/core/Log.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "leaderboard";

} // namespace

void LocalLeaderboardProvider::Authenticate(std::function<void(bool)> done) {
    Log::Info(Tag, "asked to sign in: no leaderboard service in this build");
    // An empty callback is allowed; calling it would throw. A set one runs inside this call, so
    // callers must be prepared for the answer before Authenticate returns.
    if (done) {
        done(false);
    }
}

void LocalLeaderboardProvider::ShowUI() {
    Log::Info(Tag, "asked to show the leaderboard: no leaderboard service in this build");
}

void LocalLeaderboardProvider::ReportScore(long long score, std::string_view board) {
    Log::Info(Tag, "asked to post {} to {}: no leaderboard service in this build", score, board);
}

} // namespace ruckus
