/*
 * Runs offline matches in simulated time and checks the clock that GameController derives from the
 * network time and gameStartTime. The time since the start, divided into stretches of 220 seconds,
 * gives a match index and the seconds left. A team fight raises an end event when the index moves
 * on by one, sandbox and shotgun rounds just count down again, and the remaining modes leave the
 * fields untouched. Late joins are simulated by moving gameStartTime into the past, which works
 * only after the room has been joined.
 */
#include "match/GameController.h"
#include "platform/net/Network.h"

#include "OfflineMatch.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace ruckus {
namespace {

using test::OfflineMatch;

/// Network seconds since the room's first match started.
double Elapsed(const GameController& controller) {
    return Network::Time() - controller.gameStartTime;
}

TEST(GameControllerClockTest, TeamFightEndsAMatchEvery220Seconds) {
    OfflineMatch match(GameMode::TeamFight);
    GameController& controller = match.Start();
    match.Rooms().JoinToTeam(TeamID::TeamA);
    match.RunUntilJoined();
    match.RunSeconds(100);
    // The timer may have been computed up to one frame ago, hence a tolerance of one frame plus a
    // little for rounding.
    EXPECT_NEAR(controller.TimeUntilTheEndOfLevel, 220 - Elapsed(controller), OfflineMatch::FrameTime + 1e-3);
    // 100 + 125 seconds takes the clock past the boundary at 220 but not to the one at 440, so
    // exactly one end may have been recorded.
    match.RunSeconds(125);
    ASSERT_EQ(match.matchEnds.size(), 1u);
    EXPECT_NEAR(match.matchEnds[0] - controller.gameStartTime, 220, OfflineMatch::FrameTime + 1e-3);
    EXPECT_EQ(controller.prevMatchIndex, 1);
    match.RunSeconds(220);
    ASSERT_EQ(match.matchEnds.size(), 2u);
    EXPECT_NEAR(match.matchEnds[1] - controller.gameStartTime, 440, OfflineMatch::FrameTime + 1e-3);
}

TEST(GameControllerClockTest, SandboxAndShotgunsOnlyCountDownWithoutEndingAnything) {
    for (const GameMode mode : {GameMode::Sandbox, GameMode::ShotgunsOnly}) {
        SCOPED_TRACE(static_cast<int>(mode));
        OfflineMatch match(mode);
        GameController& controller = match.Start();
        match.RunUntilJoined();
        match.RunSeconds(219);
        EXPECT_LT(controller.TimeUntilTheEndOfLevel, 1.1);
        match.RunSeconds(2);
        // About 221 seconds have passed, so the countdown has wrapped: 440 - 221 leaves roughly
        // 219.
        EXPECT_GT(controller.TimeUntilTheEndOfLevel, 218);
        EXPECT_EQ(controller.prevMatchIndex, 1);
        // This also crosses the boundary at 440, and still no end may be raised.
        match.RunSeconds(300);
        EXPECT_TRUE(match.matchEnds.empty());
    }
}

TEST(GameControllerClockTest, ModesWithoutClockLeaveTheTimerAlone) {
    for (const GameMode mode : {GameMode::PvPsandbox, GameMode::BattleGrd, GameMode::Survival}) {
        SCOPED_TRACE(static_cast<int>(mode));
        OfflineMatch match(mode);
        GameController& controller = match.Start();
        match.RunUntilJoined();
        // Longer than one match: a running clock would have reached index 1 by now instead of
        // staying at -1.
        match.RunSeconds(230);
        EXPECT_EQ(controller.TimeUntilTheEndOfLevel, 0);
        EXPECT_EQ(controller.matchIndex, -1);
        EXPECT_TRUE(match.matchEnds.empty());
    }
}

/// A client that first evaluates the clock `lateBy` seconds after the room's first match began.
struct LateJoin {
    // The match must be declared before the controller, which is initialised from it.
    OfflineMatch match{GameMode::TeamFight};
    GameController& controller = match.Start();

    explicit LateJoin(double lateBy) {
        match.Rooms().JoinToTeam(TeamID::TeamB);
        match.RunUntilJoined();
        // Has to follow the join, because joining sets gameStartTime from the room and would
        // overwrite this value.
        controller.gameStartTime = Network::Time() - lateBy;
        // With -1 the next frame counts as the first evaluation, so the matches already over raise
        // no end events.
        controller.prevMatchIndex = -1;
        match.RunFrames(1);
    }
};

TEST(GameControllerClockTest, LateJoinerSeesTheRemainingTime) {
    LateJoin late(100);
    EXPECT_NEAR(late.controller.TimeUntilTheEndOfLevel, 120, OfflineMatch::FrameTime + 1e-3);
    EXPECT_TRUE(late.match.matchEnds.empty());
}

TEST(GameControllerClockTest, JoiningInTheThirdMatchEndsOnlyAtItsEnd) {
    // 550 seconds are two full matches and a half: the index is 2 and 660 - 550 = 110 seconds
    // remain.
    LateJoin late(2.5 * 220);
    EXPECT_TRUE(late.match.matchEnds.empty());
    EXPECT_EQ(late.controller.prevMatchIndex, 2);
    EXPECT_NEAR(late.controller.TimeUntilTheEndOfLevel, 110, OfflineMatch::FrameTime + 1e-3);
    late.match.RunSeconds(109);
    EXPECT_TRUE(late.match.matchEnds.empty());
    late.match.RunSeconds(2);
    EXPECT_EQ(late.match.matchEnds.size(), 1u);
}

TEST(GameControllerClockTest, IndexJumpingByTwoEndsNoMatch) {
    LateJoin late(10);
    ASSERT_EQ(late.controller.prevMatchIndex, 0);
    // The application was suspended for longer than a match.
    late.controller.gameStartTime -= 440;
    late.match.RunFrames(1);
    EXPECT_EQ(late.controller.matchIndex, 2);
    EXPECT_EQ(late.controller.prevMatchIndex, 0);
    EXPECT_TRUE(late.match.matchEnds.empty());
    EXPECT_GE(late.controller.TimeUntilTheEndOfLevel, 0);
}

TEST(GameControllerClockTest, StartTimeComesFromTheRoom) {
    OfflineMatch match(GameMode::TeamFight);
    GameController& controller = match.Start();
    match.Rooms().JoinToTeam(TeamID::TeamA);
    match.RunUntilJoined();
    const NetRoom* room = Network::Client().CurrentRoom();
    ASSERT_NE(room, nullptr);
    const auto* text = std::get_if<std::string>(&room->properties.at("starttime"));
    ASSERT_NE(text, nullptr);
    // The room carries the time as text. The default format writes the shortest digits that read
    // back as the same double, so equal text means an equal start time.
    EXPECT_EQ(*text, fmt::format("{}", controller.gameStartTime));
    EXPECT_GT(controller.gameStartTime, 0);
}

} // namespace
} // namespace ruckus
