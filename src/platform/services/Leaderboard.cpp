/*
 * Passes the game's leaderboard calls to the provider in the current engine's slot, which holds
 * the local one until SetProvider replaces it.
 */
#include "platform/services/Leaderboard.h"

#include "platform/core/EngineLocal.h"
#include "platform/services/LocalLeaderboardProvider.h"
#include "platform/services/ServiceSlot.h"

#include <cassert>

namespace ruckus {

namespace {

using LeaderboardSlot = ServiceSlot<LeaderboardProvider, LocalLeaderboardProvider>;

} // namespace

LeaderboardProvider& Leaderboard::Provider() {
    return *EngineLocal<LeaderboardSlot>().provider;
}

void Leaderboard::Authenticate(std::function<void(bool)> done) {
    Provider().Authenticate(std::move(done));
}

void Leaderboard::ShowUI() {
    Provider().ShowUI();
}

void Leaderboard::ReportScore(long long score, std::string_view board) {
    Provider().ReportScore(score, board);
}

// `provider` must not be null, since the other calls use the slot unchecked. The old provider is
// destroyed here, so no reference to it may be kept.
void Leaderboard::SetProvider(std::unique_ptr<LeaderboardProvider> provider) {
    assert(provider);
    EngineLocal<LeaderboardSlot>().provider = std::move(provider);
}

} // namespace ruckus
