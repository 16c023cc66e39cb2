/*
 * Puts the lobby, room creation and room entry under misuse, from join floods and oversized room
 * lists to forged names and password guessing, and checks what the other clients see. Fixtures
 * that need special limits pass them up through the constructor, because the base builds the rig
 * and the honest pair there. Tests act through clients and then step the rig until an event, a
 * state or a server count shows the answer. Expected totals include the honest pair: one room and
 * two clients.
 */
#include "Frames.h"
#include "HostileFixture.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::PacketOf;

// Returns a pointer into the client's own list, or null when no room has that name. Look the room
// up again after stepping the rig instead of keeping the pointer, since the list may have changed
// by then.
const RoomInfo* Listed(const RoomClient& client, const std::string& name) {
    const auto& rooms = client.RoomList();
    const auto found =
        std::find_if(rooms.begin(), rooms.end(), [&](const RoomInfo& room) { return room.name == name; });
    return found != rooms.end() ? &*found : nullptr;
}

// ---- Player counts ----

class HostileLobby : public test::HostileFixture {
protected:
    explicit HostileLobby(ServerOptions options = LoopbackRig::TestOptions())
        : HostileFixture(std::move(options)) {}
};

class JoinLeaveFlood : public HostileLobby {
protected:
    // Each packet below holds 100 frames, so the ordinary budget per connection could end the
    // churning before the room's seats are put to the test.
    JoinLeaveFlood() : HostileLobby(GenerousBudgets()) {}
};

TEST_F(JoinLeaveFlood, PlayerCountsStayExactAfterThousandsOfJoinsAndLeaves) {
    RoomOptions small;
    small.maxPlayers = 3;
    NetClient& host = rig.InNewRoom("host", "Small", small);
    NetClient& browser = rig.Connected("browser");
    // The churner talks to the room's own shard, where its joins are seated at once.
    rig.SetClientTarget(
        ServerAddress{"127.0.0.1", rig.Server().Shard(*rig.Server().ShardOf("v1", "Small")).Port()});
    NetClient& churner = rig.Connected("churner", "v1", false, HostileAddress);
    rig.SetClientTarget(ServerAddress{"127.0.0.1", rig.Server().Port()});
    std::vector<uint8_t> packet;
    // Fifty joins, each followed by its leave, times 80 packets make the 4000 stays.
    for (int pair = 0; pair < 50; ++pair) {
        wire::AppendFrame(packet, wire::JoinRoom{"Small", ""});
        wire::AppendFrame(packet, wire::LeaveRoom{});
    }
    int rounds = 0;
    DuringAttack(
        [&] {
            // DuringAttack may run the hook for more rounds than this, so the cap keeps the number
            // of stays fixed.
            if (rounds < 80) {
                churner.SendRawPacket(wire::ReliableChannel, packet);
                rounds += 1;
            }
        },
        [&] { return rounds >= 80; });
    // The churner has to be out for good first: if its last stay still held a seat, one of the two
    // joins below would find the room full.
    ASSERT_TRUE(rig.StepUntil([&] { return churner.State() == ClientState::ConnectedToMaster; }));
    rig.StepFor(100);

    // Four thousand stays later the room seats exactly its maximum, as it did at first.
    NetClient& second = rig.InRoom("second", "Small");
    NetClient& third = rig.InRoom("third", "Small");
    // Expecting 2 after all those stays means that a player who leaves must not use up an actor
    // number for good.
    EXPECT_EQ(second.LocalPlayer()->actorNumber, 2);
    EXPECT_EQ(third.CurrentRoom()->PlayerCount(), 3);
    std::optional<JoinError> refused;
    NetClient& fourth = rig.Connected("fourth", "v1", false);
    const Subscription failed =
        fourth.JoinRoomFailed.Add([&](JoinError error, const std::string&) { refused = error; });
    fourth.JoinRoom("Small");
    ASSERT_TRUE(rig.StepUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, JoinError::RoomFull);
    EXPECT_TRUE(rig.StepUntil(
        [&] { return Listed(browser, "Small") != nullptr && Listed(browser, "Small")->playerCount == 3; }));
    second.LeaveRoom();
    ASSERT_TRUE(rig.StepUntil([&] { return host.CurrentRoom()->PlayerCount() == 2; }));
    fourth.JoinRoom("Small");
    EXPECT_TRUE(rig.StepUntil([&] { return fourth.State() == ClientState::Joined; }));
}

// ---- The room list ----

TEST_F(HostileLobby, TheRoomListAlwaysArrivesWhateverTheRoomsList) {
    NetClient& browser = rig.Connected("browser");
    RoomOptions bloated;
    bloated.maxPlayers = 10;
    bloated.properties = {{"mode", 1}, {"map", 3}};
    // Six listed values of 500 characters come to 3000 per room, or 300000 over the 100 rooms, if
    // the list carried them all.
    for (int key = 0; key < 6; ++key) {
        const std::string name = fmt::format("big{}", key);
        bloated.properties[name] = std::string(500, 'z');
        bloated.listedKeys.push_back(name);
    }
    bloated.listedKeys.insert(bloated.listedKeys.end(), {"mode", "map"});
    for (int room = 0; room < 100; ++room) {
        NetClient& owner = rig.Connected(fmt::format("owner{}", room), "v1", false, HostileAddress);
        owner.CreateRoom(fmt::format("Bloated{}", room), bloated);
    }
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().RoomCount() == 101; }));
    ASSERT_TRUE(rig.StepUntil([&] { return Listed(browser, "Bloated99") != nullptr; }));
    EXPECT_NE(Listed(browser, "Honest"), nullptr);
    const RoomInfo& bloatedRoom = *Listed(browser, "Bloated50");
    EXPECT_EQ(bloatedRoom.properties, (Properties{{"mode", 1}, {"map", 3}})) << "long values are left out";
    ExpectHonestPlayersUnharmed(honest.RoundTrip());
}

class ShortRoomList : public HostileLobby {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        // The names alone of the 101 rooms come to 596 characters (6 for Honest, 50 for Room0 to
        // Room9, 540 for the rest), so the full list cannot fit.
        options.limits.roomListBytes = 512;
        return options;
    }
    ShortRoomList() : HostileLobby(Options()) {}
};

TEST_F(ShortRoomList, ListsTheOldestRoomsThatFitItsBoundAndLetsTheOthersBeJoinedByName) {
    for (int room = 0; room < 100; ++room) {
        NetClient& owner = rig.Connected(fmt::format("owner{}", room), "v1", false, HostileAddress);
        owner.CreateRoom(fmt::format("Room{}", room), RoomOptions{10, true, true, {}, {}});
    }
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().RoomCount() == 101; }));
    // Connects after all the rooms exist, so that its first list already has to be cut short.
    NetClient& browser = rig.Connected("browser");
    ASSERT_TRUE(rig.StepUntil([&] { return !browser.RoomList().empty(); }));
    EXPECT_LT(browser.RoomList().size(), 101u);
    // The pair's room was created in the fixture's constructor and is therefore the oldest.
    EXPECT_EQ(browser.RoomList().front().name, "Honest");
    EXPECT_EQ(Listed(browser, "Room99"), nullptr);
    NetClient& guest = rig.InRoom("guest", "Room99");
    EXPECT_EQ(guest.CurrentRoom()->name, "Room99");
}

// ---- Connections ----

class ConnectionFlood : public HostileLobby {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        // Fewer slots than the 40 connections of the flood: without the bound per address it could
        // take them all. With 8 for one address and 2 for the honest pair, 14 stay free.
        options.maxClients = 24;
        options.limits.connectionsPerAddress = 8;
        options.limits.helloSeconds = 0.5;
        return options;
    }
    ConnectionFlood() : HostileLobby(Options()) {}
};

TEST_F(ConnectionFlood, OneAddressHoldsFewSlotsAndAConnectionThatNeverSaysHelloIsDropped) {
    std::vector<NetClient*> flood;
    for (int connection = 0; connection < 40; ++connection) {
        NetClient& silent = rig.AddClient(fmt::format("silent{}", connection), "v1", HostileAddress);
        silent.HoldGreeting(true);
        flood.push_back(&silent);
    }
    size_t most = 0;
    const double start = rig.Server().Time();
    // The attack is the open connections themselves; the hook sends nothing and only records the
    // highest client count it sees in any round.
    DuringAttack([&] { most = std::max(most, rig.Server().ClientCount()); },
                 [&] { return rig.Server().Time() - start > 0.3; });
    EXPECT_LE(most, 2u + 8u) << "the honest pair and eight from the flooding address";

    // A newcomer from elsewhere gets in while the flood goes on.
    NetClient& newcomer = rig.Connected("newcomer", "v1", false);
    EXPECT_EQ(newcomer.State(), ClientState::ConnectedToMaster);
    // Those that never greet are dropped within a few seconds, however many try again.
    EXPECT_TRUE(rig.StepUntil([&] { return rig.Server().ClientCount() <= 3u; }));
    // With the silent clients removed none can reconnect, so a count of exactly 3 shows that the
    // pair and the newcomer kept their slots.
    for (NetClient* silent : flood) {
        rig.RemoveClient(*silent);
    }
    EXPECT_TRUE(rig.StepUntil([&] { return rig.Server().ClientCount() == 3u; }));
}

// ---- Trap rooms ----

struct TrapCase {
    const char* name;
    Properties properties;
};

class TrapRoom : public HostileLobby, public testing::WithParamInterface<TrapCase> {};

TEST_P(TrapRoom, IsNeverCreated) {
    NetClient& trapper = rig.Connected("trapper", "v1", false, HostileAddress);
    std::optional<JoinError> refused;
    const Subscription failed =
        trapper.CreateRoomFailed.Add([&](JoinError error, const std::string&) { refused = error; });
    trapper.CreateRoom("Trap", RoomOptions{10, true, true, GetParam().properties, {"mode", "map"}});
    ASSERT_TRUE(rig.StepUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, JoinError::InvalidRequest);
    EXPECT_EQ(rig.Server().RoomCount(), 1u);
    ExpectHonestPlayersUnharmed(honest.RoundTrip());
}

// Each case spoils one thing in the pair of mode 1 and map 3, which other tests here create rooms
// with: a key is missing, a number is out of range, or the mode is text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrapRoom,
    testing::Values(TrapCase{"AModeAndNoMap", {{"mode", 1}}}, TrapCase{"AMapAndNoMode", {{"map", 3}}},
                    TrapCase{"AMapThatDoesNotExist", {{"mode", 1}, {"map", 99}}},
                    TrapCase{"ANegativeMode", {{"mode", -1}, {"map", 3}}},
                    TrapCase{"AModeThatIsNoNumber", {{"mode", std::string("1")}, {"map", 3}}}),
    [](const testing::TestParamInfo<TrapCase>& info) { return info.param.name; });

TEST_F(HostileLobby, AClientThatKeepsComingBackToARoomPassesOverItInRandomJoins) {
    RoomOptions quickPlay{10, true, true, {{"mode", 1}, {"map", 3}}, {"mode", "map"}};
    rig.InNewRoom("keeper", "Revolving", quickPlay);
    NetClient& player = rig.Connected("player", "v1", false);
    std::optional<JoinError> failed;
    const Subscription refused =
        player.JoinRandomFailed.Add([&](JoinError error, const std::string&) { failed = error; });
    // The allowance is counted per minute, so all the visits have to fit into one; after the last
    // of them the room has to be on the player's avoided list.
    for (int visit = 0; visit < RoomClient::RejoinsPerMinute; ++visit) {
        player.JoinRandomRoom({{"mode", 1}}, 0);
        ASSERT_TRUE(rig.StepUntil([&] { return player.State() == ClientState::Joined; })) << visit;
        player.LeaveRoom();
        ASSERT_TRUE(rig.StepUntil([&] { return player.State() == ClientState::ConnectedToMaster; }));
    }
    EXPECT_EQ(player.AvoidedRooms(), std::vector<std::string>{"Revolving"});
    // The keeper is still inside and the room still matches mode 1, so only the avoided list can
    // explain NoMatch.
    player.JoinRandomRoom({{"mode", 1}}, 0);
    ASSERT_TRUE(rig.StepUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(*failed, JoinError::NoMatch);
    // A join by name still gets there: only random joins pass over it.
    player.JoinRoom("Revolving");
    EXPECT_TRUE(rig.StepUntil([&] { return player.State() == ClientState::Joined; }));
}

// ---- Names ----

TEST_F(HostileLobby, ControlCharactersNeverReachALogOrAnotherPlayer) {
    // Listening starts before the forger connects, so lines about its greeting are checked too.
    // The lines are copied because a string_view must not outlive the text it points to.
    std::vector<std::string> lines;
    const Subscription logged =
        Log::MessageReceived().Add([&](std::string_view line, LogType) { lines.emplace_back(line); });
    // Tries a line break, an escape sequence and the two bytes c2 9b, the UTF-8 form of control
    // character U+009B. Removing the controls leaves the printable rest, which is why the expected
    // name still ends in [2J.
    const std::string forged = "mallory\n[server] Client 1 is 'admin'\x1b[2J\xc2\x9b";
    NetClient& forger = rig.Connected(forged, "v1", false, HostileAddress);
    forger.CreateRoom("Lair\r\n[server] Room 'Honest' closed", RoomOptions{10, true, true, {}, {}});
    ASSERT_TRUE(rig.StepUntil([&] { return forger.State() == ClientState::Joined; }));
    NetClient& guest = rig.Connected("guest", "v1", false);
    guest.JoinRoom("Lair[server] Room 'Honest' closed");
    ASSERT_TRUE(rig.StepUntil([&] { return guest.State() == ClientState::Joined; }));
    const NetPlayer* seen = guest.Player(forger.LocalPlayer()->actorNumber);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->nickName, "mallory[server] Client 1 is 'admin'[2J");
    forger.SendRawPacket(wire::ReliableChannel, PacketOf(wire::SetNickName{"x\ny"}, wire::Destroy{5}));
    ASSERT_TRUE(
        rig.StepUntil([&] { return guest.Player(forger.LocalPlayer()->actorNumber)->nickName == "xy"; }));
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            return c == '\n' || c == '\r' || c == '\x1b';
        })) << line;
    }
}

// ---- Passwords ----

RoomOptions Locked(const std::string& password) {
    RoomOptions options;
    options.maxPlayers = 10;
    options.properties = {{"pass", password}};
    return options;
}

class PasswordGuessing : public HostileLobby {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        // The tests rely on the 3 and the 0.3: the third wrong try from an address starts a wait
        // of 0.3 s. For a room it takes five, so the four wrong tries of the one-address test
        // never set off the room's own wait.
        options.limits.addressPasswords = {3, 60, 0.3, 10};
        options.limits.roomPasswords = {5, 60, 0.3, 10};
        return options;
    }
    PasswordGuessing() : HostileLobby(Options()), owner(rig.InNewRoom("owner", "Vault", Locked("s3cr3t"))) {}

    /// One try from a fresh connection of `from`; the error it got, none when it got in.
    std::optional<JoinError> Guess(const std::string& from, const std::string& typed) {
        NetClient& guesser = rig.Connected("guesser", "v1", false, from);
        std::optional<JoinError> error;
        const Subscription failed =
            guesser.JoinRoomFailed.Add([&](JoinError why, const std::string&) { error = why; });
        guesser.JoinRoom("Vault", typed);
        EXPECT_TRUE(
            rig.StepUntil([&] { return error.has_value() || guesser.State() == ClientState::Joined; }));
        rig.RemoveClient(guesser);
        return error;
    }

    NetClient& owner;
};

TEST_F(PasswordGuessing, WrongTriesFromOneAddressWaitLongerEachTimeWhateverTheConnection) {
    for (int guess = 0; guess < 3; ++guess) {
        EXPECT_EQ(Guess(HostileAddress, fmt::format("guess{}", guess)), JoinError::WrongPassword);
    }
    // The third wrong try started a wait of 0.3 s: even the right password is not checked now.
    EXPECT_EQ(Guess(HostileAddress, "s3cr3t"), JoinError::TryLater);
    rig.StepFor(1);
    // 0.35 s is the 0.3 s wait and a small margin. It counts from now, after the TryLater answer,
    // so it runs a little longer than needed.
    const double firstWaitEnds = rig.Server().Time() + 0.35;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().Time() > firstWaitEnds; }));
    EXPECT_EQ(Guess(HostileAddress, "guess3"), JoinError::WrongPassword);
    // That one doubled the wait: after the first wait's length it still holds.
    const double secondCheck = rig.Server().Time() + 0.35;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().Time() > secondCheck; }));
    EXPECT_EQ(Guess(HostileAddress, "s3cr3t"), JoinError::TryLater);
    // The doubled wait is 0.6 s, and 0.35 + 0.3 = 0.65 s gets past it. The refused try in between
    // must not lengthen the wait, or the right password below would be put off too.
    const double secondWaitEnds = rig.Server().Time() + 0.3;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().Time() > secondWaitEnds; }));
    EXPECT_EQ(Guess(HostileAddress, "s3cr3t"), std::nullopt);
    // Another address was never held up.
    EXPECT_EQ(Guess("127.0.0.3", "s3cr3t"), std::nullopt);
    ExpectHonestPlayersUnharmed(honest.RoundTrip());
}

TEST_F(PasswordGuessing, WrongTriesAtOneRoomFromManyAddressesMakeEveryoneWait) {
    // One wrong try per address stays below the three that would make an address wait, so only the
    // room's count of five can cause the TryLater.
    for (int address = 0; address < 5; ++address) {
        EXPECT_EQ(Guess(fmt::format("127.0.1.{}", address + 1), "wrong"), JoinError::WrongPassword);
    }
    EXPECT_EQ(Guess("127.0.1.9", "s3cr3t"), JoinError::TryLater) << "the room waits, for everyone";
    const double waitEnds = rig.Server().Time() + 0.35;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().Time() > waitEnds; }));
    EXPECT_EQ(Guess("127.0.1.9", "s3cr3t"), std::nullopt);
    ExpectHonestPlayersUnharmed(honest.RoundTrip());
}

} // namespace
} // namespace ruckus
