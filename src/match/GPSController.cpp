/*
 * Passes sign-in and the leaderboard window on to the Leaderboard service. The sign-in result
 * arrives in a callback that captures nothing, so it does not depend on this component still being
 * alive.
 */
#include "match/GPSController.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/services/Leaderboard.h"

namespace ruckus {

namespace {

const ComponentType<GPSController> type{"GPSController"};

} // namespace

void GPSController::SignIn() {
    Leaderboard::Authenticate([](bool success) {
        if (success) {
            Log::Info("leaderboard", "Login successful!");
        } else {
            Log::Warning("leaderboard", "signing in to the leaderboard failed");
        }
    });
}

void GPSController::ShowLeaderboard() {
    Leaderboard::ShowUI();
}

void GPSController::PostScoreToLeaderboard(int) {}

} // namespace ruckus
