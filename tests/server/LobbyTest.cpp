/*
 * Runs real clients against a loopback server to check how rooms are listed, created, found and
 * left. Most tests seat hosts through the rig, subscribe to a client's events, send one request
 * and step the rig until the answer shows up in a flag or in the client's state. Nothing moves
 * between steps, so each request is followed by a StepUntil before its outcome is checked. Clients
 * that watch the room list wait in the lobby, while those that join or create by name often skip
 * it, and that decides the state a refused request leaves them in.
 */
#include "LoopbackRig.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

// "starttime" is listed from the start although it has no value yet, so that a test can set it
// later and see it appear in the list. "pass" is listed too, which lets tests check that its text
// is held back.
RoomOptions GameRoom(int32_t mode, int32_t map, std::string password, uint8_t maxPlayers = 10) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.properties = {{"mode", mode}, {"map", map}, {"pass", std::move(password)}};
    options.listedKeys = {"starttime", "mode", "map", "pass"};
    return options;
}

// Gives nullptr for a room that is not listed. The pointer leads into the client's current list,
// so look the room up again after stepping the rig instead of keeping it.
const RoomInfo* Listed(const RoomClient& client, const std::string& name) {
    const auto& rooms = client.RoomList();
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [&](const RoomInfo& room) { return room.name == name; });
    return found != rooms.end() ? &*found : nullptr;
}

TEST(RoomServerLobby, ListsVisibleRoomsWithTheirListedPropertiesAndOnlyALockFlag) {
    LoopbackRig rig;
    NetClient& browser = rig.Connected("browser");
    RoomOptions locked = GameRoom(1, 3, "secret");
    // Set on the room but missing from its listed keys, so it must not show up in the lobby.
    locked.properties["notListed"] = 5;
    rig.InNewRoom("host", "Alpha", locked);
    RoomOptions hidden = GameRoom(0, 0, "");
    hidden.isVisible = false;
    rig.InNewRoom("hermit", "Hidden", hidden);

    ASSERT_TRUE(rig.StepUntil([&] { return Listed(browser, "Alpha") != nullptr; }));
    const RoomInfo& alpha = *Listed(browser, "Alpha");
    EXPECT_EQ(alpha.playerCount, 1);
    EXPECT_EQ(alpha.maxPlayers, 10);
    EXPECT_TRUE(alpha.isOpen);
    EXPECT_TRUE(alpha.isLocked);
    // "pass" is among the listed keys, yet only isLocked tells the browser about it.
    EXPECT_EQ(alpha.properties, (Properties{{"mode", 1}, {"map", 3}}));
    EXPECT_EQ(Listed(browser, "Hidden"), nullptr);

    rig.InRoom("guest", "Alpha", "secret");
    // The lookup is not checked for nullptr here: the room stays listed because its host is still
    // inside.
    EXPECT_TRUE(rig.StepUntil([&] { return Listed(browser, "Alpha")->playerCount == 2; }));
}

TEST(RoomServerLobby, PushesTheListWhenAListedPropertyChanges) {
    LoopbackRig rig;
    NetClient& browser = rig.Connected("browser");
    NetClient& host = rig.InNewRoom("host", "Alpha", GameRoom(1, 3, ""));
    ASSERT_TRUE(rig.StepUntil([&] { return Listed(browser, "Alpha") != nullptr; }));

    host.SetRoomProperties({{"starttime", std::string("12.5")}});
    ASSERT_TRUE(rig.StepUntil([&] { return Listed(browser, "Alpha")->properties.contains("starttime"); }));
    // The comparison includes the type, so the text "12.5" must not arrive as a number.
    EXPECT_EQ(Listed(browser, "Alpha")->properties.at("starttime"), NetValue(std::string("12.5")));
}

struct RandomJoinCase {
    const char* name;
    Properties expected;
    // Zero accepts a room of any maximum; any other value must equal the room's own maximum.
    uint8_t maxPlayers;
    // nullptr when no room fits and the join must fail.
    const char* room;
};

class RoomServerRandomJoin : public testing::TestWithParam<RandomJoinCase> {};

TEST_P(RoomServerRandomJoin, EntersTheOldestRoomThatFits) {
    const RandomJoinCase& param = GetParam();
    LoopbackRig rig;
    // The order of creation is the age that decides between fitting rooms. With mode 1, no
    // password and any maximum, "Locked" drops out for its password and "Mode2" for its mode, so
    // "Mode1Max14" wins over the younger "Mode1". "Mode1Full" holds one player, its creator, and
    // so is never a candidate.
    rig.InNewRoom("a", "Locked", GameRoom(1, 3, "secret"));
    rig.InNewRoom("b", "Mode2", GameRoom(2, 3, ""));
    rig.InNewRoom("c", "Mode1Max14", GameRoom(1, 3, "", 14));
    rig.InNewRoom("d", "Mode1Full", GameRoom(1, 3, "", 1));
    rig.InNewRoom("e", "Mode1", GameRoom(1, 4, ""));

    NetClient& joiner = rig.Connected("joiner");
    bool failed = false;
    const Subscription failure =
        joiner.JoinRandomFailed.Add([&](JoinError, const std::string&) { failed = true; });
    joiner.JoinRandomRoom(param.expected, param.maxPlayers);
    // Waits for either outcome, so that a wrong one fails on the checks below and not by running
    // out of steps.
    ASSERT_TRUE(rig.StepUntil([&] { return failed || joiner.State() == ClientState::Joined; }));
    if (param.room == nullptr) {
        EXPECT_TRUE(failed);
        // The joiner came from the lobby, and a failed random join leaves it there.
        EXPECT_EQ(joiner.State(), ClientState::JoinedLobby);
    } else {
        ASSERT_NE(joiner.CurrentRoom(), nullptr);
        EXPECT_EQ(joiner.CurrentRoom()->name, param.room);
    }
}

// "APasswordNeverMatches" asks with the very password of "Locked" and still finds nothing, so a
// random join can't be used to test passwords. "TypeMatters" asks for 1.0f where the rooms hold
// the integer 1, and the two don't match.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomServerRandomJoin,
    testing::Values(
        RandomJoinCase{"ModeAndNoPassword", {{"mode", 1}, {"pass", std::string()}}, 10, "Mode1"},
        RandomJoinCase{"MaximumPicksTheBiggerRoom", {{"mode", 1}, {"pass", std::string()}}, 14, "Mode1Max14"},
        RandomJoinCase{"AnyMaximum", {{"mode", 1}, {"pass", std::string()}}, 0, "Mode1Max14"},
        RandomJoinCase{"OtherMode", {{"mode", 2}, {"pass", std::string()}}, 10, "Mode2"},
        RandomJoinCase{"NoRoomOfThatMode", {{"mode", 7}, {"pass", std::string()}}, 10, nullptr},
        RandomJoinCase{"MapAsWell", {{"mode", 1}, {"map", 4}}, 0, "Mode1"},
        RandomJoinCase{"APasswordNeverMatches", {{"mode", 1}, {"pass", std::string("secret")}}, 0, nullptr},
        RandomJoinCase{"TypeMatters", {{"mode", 1.0f}}, 0, nullptr}),
    [](const testing::TestParamInfo<RandomJoinCase>& info) { return info.param.name; });

TEST(RoomServerLobby, AFailedRandomJoinTurnsIntoARoomThatTheNextRandomJoinEnters) {
    LoopbackRig rig;
    NetClient& first = rig.Connected("first");
    const Properties expected{{"mode", 1}, {"pass", std::string()}};
    // The new room is created from inside the failure handler, so a client must accept a new
    // request while it is still reporting the old one. The room's mode, empty password and default
    // maximum of 10 are what the second client asks for.
    const Subscription fallback = first.JoinRandomFailed.Add([&](JoinError error, const std::string&) {
        EXPECT_EQ(error, JoinError::NoMatch);
        first.CreateRoom(std::nullopt, GameRoom(1, 3, ""));
    });
    first.JoinRandomRoom(expected, 10);
    ASSERT_TRUE(rig.StepUntil([&] { return first.State() == ClientState::Joined; }));

    NetClient& second = rig.Connected("second");
    second.JoinRandomRoom(expected, 10);
    ASSERT_TRUE(rig.StepUntil([&] { return second.State() == ClientState::Joined; }));
    EXPECT_EQ(second.CurrentRoom()->name, first.CurrentRoom()->name);
    EXPECT_EQ(second.CurrentRoom()->PlayerCount(), 2);
}

TEST(RoomServerLobby, NamesUnnamedRoomsUniquelyAndRefusesATakenName) {
    LoopbackRig rig;
    // InNewRoom turns an empty name into no name at all, which leaves the choice to the server.
    NetClient& one = rig.InNewRoom("one", "");
    NetClient& two = rig.InNewRoom("two", "");
    ASSERT_NE(one.CurrentRoom(), nullptr);
    ASSERT_NE(two.CurrentRoom(), nullptr);
    EXPECT_FALSE(one.CurrentRoom()->name.empty());
    EXPECT_NE(one.CurrentRoom()->name, two.CurrentRoom()->name);

    bool created = false;
    NetClient& copycat = rig.Connected("copycat", "v1", false);
    std::optional<JoinError> failure;
    const Subscription failed =
        copycat.CreateRoomFailed.Add([&](JoinError error, const std::string&) { failure = error; });
    const Subscription made = copycat.CreatedRoom.Add([&] { created = true; });
    copycat.CreateRoom(one.CurrentRoom()->name, GameRoom(0, 0, ""));
    ASSERT_TRUE(rig.StepUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, JoinError::NameTaken);
    EXPECT_FALSE(created);
    // The copycat never entered the lobby, so a refused creation returns it to the master server,
    // from where it can try again on the same connection.
    EXPECT_EQ(copycat.State(), ClientState::ConnectedToMaster);

    copycat.CreateRoom("Named", GameRoom(0, 0, ""));
    ASSERT_TRUE(rig.StepUntil([&] { return created; }));
    EXPECT_EQ(copycat.CurrentRoom()->name, "Named");
    EXPECT_TRUE(copycat.IsMasterClient());
}

TEST(RoomServerLobby, ChecksThePasswordOnTheServerAndNeverLogsIt) {
    std::vector<std::string> logLines;
    // Subscribed before the rig exists, so that lines logged while the server starts are collected
    // as well. The rig is also destroyed first, while the handler and the vector it fills are
    // still alive.
    const Subscription logged =
        Log::MessageReceived().Add([&](std::string_view line, LogType) { logLines.emplace_back(line); });
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Vault", GameRoom(1, 3, "s3cr3t-word"));
    // Even the creator, who chose the password, sees just the lock flag.
    EXPECT_FALSE(host.CurrentRoom()->properties.contains("pass"));
    EXPECT_TRUE(host.CurrentRoom()->isLocked);

    NetClient& guest = rig.Connected("guest", "v1", false);
    std::vector<JoinError> failures;
    const Subscription failed = guest.JoinRoomFailed.Add([&](JoinError error, const std::string& message) {
        failures.push_back(error);
        EXPECT_EQ(message, "Wrong password");
    });
    // No password, the beginning of the right one and the right one in capitals: a comparison by
    // prefix or without regard to case would let one of them in.
    for (const std::string typed : {"", "s3cr3t", "S3CR3T-WORD"}) {
        guest.JoinRoom("Vault", typed);
        // Taken before the rig steps, so the wait ends with the answer to this attempt and not an
        // earlier one.
        const size_t expected = failures.size() + 1;
        ASSERT_TRUE(rig.StepUntil([&] { return failures.size() == expected; })) << typed;
    }
    EXPECT_EQ(failures, std::vector<JoinError>(3, JoinError::WrongPassword));

    guest.JoinRoom("Vault", "s3cr3t-word");
    ASSERT_TRUE(rig.StepUntil([&] { return guest.State() == ClientState::Joined; }));
    EXPECT_EQ(guest.CurrentRoom()->PlayerCount(), 2);
    for (const std::string& line : logLines) {
        // Searching for the first part finds the full password and also the wrong guess "s3cr3t",
        // so neither may be logged.
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    }
}

TEST(RoomServerLobby, DisconnectsAClientAfterTenWrongPasswords) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Vault", GameRoom(1, 3, "s3cr3t-word"));
    NetClient& guesser = rig.Connected("guesser", "v1", false);
    int failures = 0;
    const Subscription failed =
        guesser.JoinRoomFailed.Add([&](JoinError, const std::string&) { ++failures; });
    bool gone = false;
    const Subscription closed = guesser.Disconnected.Add([&](const std::string&) { gone = true; });

    for (int guess = 1; guess <= 10; ++guess) {
        // Checked before each guess, so up to nine wrong passwords must leave the connection open.
        ASSERT_FALSE(gone) << "after " << guess - 1 << " wrong passwords";
        guesser.JoinRoom("Vault", fmt::format("guess{}", guess));
        // The tenth guess still gets its refusal; the wait for the disconnect comes only after the
        // loop.
        ASSERT_TRUE(rig.StepUntil([&] { return failures == guess; }));
    }
    EXPECT_TRUE(rig.StepUntil([&] { return gone; }));
    // The guesser's disconnect must not touch the host or its room.
    EXPECT_EQ(host.State(), ClientState::Joined);
    EXPECT_EQ(rig.Server().RoomCount(), 1u);
}

TEST(RoomServerLobby, RefusesJoinsToMissingFullAndClosedRooms) {
    LoopbackRig rig;
    // With a maximum of one, the creator alone fills the room.
    rig.InNewRoom("solo", "Solo", GameRoom(5, 3, "", 1));
    RoomOptions closed = GameRoom(1, 3, "");
    closed.isOpen = false;
    rig.InNewRoom("shut", "Shut", closed);

    NetClient& guest = rig.Connected("guest", "v1", false);
    std::optional<JoinError> failure;
    const Subscription failed =
        guest.JoinRoomFailed.Add([&](JoinError error, const std::string&) { failure = error; });
    for (const auto& [room, error] :
         std::vector<std::pair<std::string, JoinError>>{{"Nowhere", JoinError::NoSuchRoom},
                                                        {"Solo", JoinError::RoomFull},
                                                        {"Shut", JoinError::RoomClosed}}) {
        // Cleared before each join, or the error of the previous room would end the wait at once.
        failure.reset();
        guest.JoinRoom(room);
        ASSERT_TRUE(rig.StepUntil([&] { return failure.has_value(); })) << room;
        EXPECT_EQ(*failure, error) << room;
    }
}

TEST(RoomServerLobby, ClientsOfDifferentVersionsNeverMeet) {
    LoopbackRig rig;
    rig.InNewRoom("old", "OldRoom", GameRoom(1, 3, ""));
    NetClient& newer = rig.Connected("newer", "v2");
    NetClient& older = rig.Connected("older", "v1");
    // The older client's view proves that the list has gone out, so an empty list at the newer one
    // means something.
    ASSERT_TRUE(rig.StepUntil([&] { return Listed(older, "OldRoom") != nullptr; }));
    // An absence can't be waited for, so a wrongly sent list gets 30 more steps to arrive.
    rig.StepFor(30);
    EXPECT_TRUE(newer.RoomList().empty());

    bool randomFailed = false;
    bool joinFailed = false;
    const Subscription random =
        newer.JoinRandomFailed.Add([&](JoinError, const std::string&) { randomFailed = true; });
    const Subscription named =
        newer.JoinRoomFailed.Add([&](JoinError, const std::string&) { joinFailed = true; });
    // Mode 1 with any maximum would fit "OldRoom", so only the version can make this fail. The
    // join by exact name below must fail as well.
    newer.JoinRandomRoom({{"mode", 1}}, 0);
    ASSERT_TRUE(rig.StepUntil([&] { return randomFailed; }));
    newer.JoinRoom("OldRoom");
    ASSERT_TRUE(rig.StepUntil([&] { return joinFailed; }));
    EXPECT_EQ(newer.CurrentRoom(), nullptr);
}

TEST(RoomServerLobby, LeavingReturnsToTheMasterServerAndTheLastLeaverClosesTheRoom) {
    LoopbackRig rig;
    NetClient& browser = rig.Connected("browser");
    NetClient& host = rig.InNewRoom("host", "Brief", GameRoom(1, 3, ""));
    ASSERT_TRUE(rig.StepUntil([&] { return Listed(browser, "Brief") != nullptr; }));

    int leftEvents = 0;
    const Subscription left = host.LeftRoom.Add([&] { leftEvents += 1; });
    EXPECT_TRUE(host.LeaveRoom());
    // Leaving ends at the master server and not in the lobby, so the client would have to join the
    // lobby again to see rooms.
    ASSERT_TRUE(rig.StepUntil([&] { return host.State() == ClientState::ConnectedToMaster; }));
    EXPECT_EQ(leftEvents, 1);
    EXPECT_EQ(host.CurrentRoom(), nullptr);
    EXPECT_TRUE(rig.StepUntil([&] { return Listed(browser, "Brief") == nullptr; }));
    EXPECT_EQ(rig.Server().RoomCount(), 0u);
}

} // namespace
} // namespace ruckus
