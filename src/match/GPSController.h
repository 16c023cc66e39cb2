#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// The platform leaderboard. Nothing in the game signs in or opens the leaderboard yet, and the
/// component does nothing on its own.
class GPSController : public ComponentBase<GPSController> {
public:
    /// Signs in to the leaderboard service; the outcome is only logged.
    void SignIn();
    void ShowLeaderboard();
    /// Scores are not posted: the catalogue calls this with every new experience total.
    static void PostScoreToLeaderboard(int score);
};

} // namespace ruckus
