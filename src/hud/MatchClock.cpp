#include "hud/MatchClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ruckus {

namespace {

/// Beyond this the clock's whole seconds no longer fit the counting below; such a value is
/// nonsense anyway and shows the largest time.
constexpr double kLargestShown = 1.0e15;

} // namespace

bool MatchClock::CountsUp(GameMode mode) {
    switch (mode) {
    case GameMode::Sandbox:
    case GameMode::BattleGrd:
    case GameMode::RPGBattle:
    case GameMode::ZombieApocalypse:
    case GameMode::ShotgunsOnly:
    case GameMode::Survival:
        return true;
    default:
        return false;
    }
}

std::string MatchClock::Format(double seconds) {
    const double shown = std::isfinite(seconds) && seconds > 0.0 ? std::min(seconds, kLargestShown) : 0.0;
    const auto whole = static_cast<int64_t>(shown);
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

} // namespace ruckus
