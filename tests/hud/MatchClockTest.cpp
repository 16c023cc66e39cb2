/*
 * Checks the two functions behind the match clock, the text for a time in seconds and the counting
 * direction of a game mode; neither needs a HUD or a running match.
 */
#include "hud/MatchClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace ruckus {
namespace {

TEST(MatchClockTest, ShowsMinutesAndSecondsWithoutHoursAndNothingBelowZero) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Part seconds are cut, not rounded (59.9 gives 00:59), and whole hours drop out: 3725 is 1 h
    // 2 min 5 s and shows 02:05. NaN and both infinities read as zero, while 1.0e300, far beyond
    // the integer types, must still give a time below one hour.
    for (const Case& c : {Case{-3.0, "00:00"}, Case{0.0, "00:00"}, Case{59.9, "00:59"}, Case{220.0, "03:40"},
                          Case{3725.0, "02:05"}, Case{std::numeric_limits<double>::quiet_NaN(), "00:00"},
                          Case{std::numeric_limits<double>::infinity(), "00:00"},
                          Case{-std::numeric_limits<double>::infinity(), "00:00"}, Case{1.0e300, "46:40"}}) {
        EXPECT_EQ(MatchClock::Format(c.seconds), c.shown) << c.seconds;
    }
}

TEST(MatchClockTest, BuildingAndWaveModesCountUpTheOthersDown) {
    // ZombieSurvival is in neither list; GameWindowTest checks that its clock stays hidden.
    for (const GameMode mode : {GameMode::Sandbox, GameMode::BattleGrd, GameMode::RPGBattle,
                                GameMode::ZombieApocalypse, GameMode::ShotgunsOnly, GameMode::Survival}) {
        EXPECT_TRUE(MatchClock::CountsUp(mode)) << static_cast<int>(mode);
    }
    for (const GameMode mode : {GameMode::PvPsandbox, GameMode::TeamFight, GameMode::CaptureFlag,
                                GameMode::BHop, GameMode::BattleRoyalePvP, GameMode::BattleRoyaleTeams}) {
        EXPECT_FALSE(MatchClock::CountsUp(mode)) << static_cast<int>(mode);
    }
}

} // namespace
} // namespace ruckus
