/*
 * Checks that three server processes joined by one Redis act as a single lobby: rooms are listed
 * and joined across processes, random joins respect the seats, and the rooms of a dead process
 * disappear. Each test gets a fresh Redis and cluster from the fixture, brings clients in through
 * chosen servers, and steps the cluster until the expected state shows up. Conditions are polled
 * rather than checked at once because the servers run on their own time. A separate parameterised
 * test starts one server without Redis and expects it to exit over a bad or unreachable directory
 * address.
 */
#include "ChildProcess.h"
#include "RedisTestServer.h"
#include "ServerCluster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace ruckus {
namespace {

using namespace std::chrono_literals;

/// Three server processes sharing their rooms through one Redis; seats nobody takes lapse in a
/// second. Shards expire as in production, three seconds after their last renewal.
class SharedDirectoryTest : public test::RedisTest {
protected:
    void StartWithRedis() override {
        std::string error;
        // A failed assertion here leaves only this function, but it is fatal, so the test body
        // does not run.
        ASSERT_TRUE(cluster.Start(3, {"--directory", redis.Url(), "--seat-seconds", "1"}, error)) << error;
    }

    // As a member of the derived class, the cluster is destroyed before the Redis of the base
    // class, so the servers do not lose their directory first.
    test::ServerCluster cluster;
};

TEST_F(SharedDirectoryTest, ARoomMadeThroughOneProcessIsListedAndJoinedByNameThroughTheOthers) {
    NetClient& creator = cluster.InNewRoom(0, "Creator", "Den", 4, "pw");
    NetClient& second = cluster.InLobby(1, "Second");
    NetClient& third = cluster.InLobby(2, "Third");
    // Both lobbies must show the room before its details are read, since a listing reaches the
    // other processes with a delay.
    ASSERT_TRUE(cluster.StepUntil([&] {
        return test::ServerCluster::Listed(second, "Den") != nullptr &&
               test::ServerCluster::Listed(third, "Den");
    }));
    const RoomInfo& listed = *test::ServerCluster::Listed(second, "Den");
    // The lobby learns that a password is needed but not the password itself, although InNewRoom
    // names \"pass\" among the listed keys.
    EXPECT_TRUE(listed.isLocked);
    EXPECT_EQ(listed.playerCount, 1);
    EXPECT_EQ(listed.maxPlayers, 4);
    EXPECT_EQ(listed.properties.count("pass"), 0u);

    std::vector<JoinError> refusals;
    const Subscription refused =
        second.JoinRoomFailed.Add([&](JoinError error, const std::string&) { refusals.push_back(error); });
    second.JoinRoom("Den", "guess");
    ASSERT_TRUE(cluster.StepUntil([&] { return !refusals.empty(); }));
    EXPECT_EQ(refusals, std::vector<JoinError>{JoinError::WrongPassword});
    // The refused client has to be back on the master or in the lobby before it can ask again with
    // the right password.
    ASSERT_TRUE(cluster.StepUntil([&] {
        return second.State() == ClientState::ConnectedToMaster || second.State() == ClientState::JoinedLobby;
    }));

    second.JoinRoom("Den", "pw");
    third.JoinRoom("Den", "pw");
    ASSERT_TRUE(cluster.StepUntil([&] {
        // The creator's own player list is part of the condition, because the joiners can reach
        // Joined before the creator has heard of them.
        return second.State() == ClientState::Joined && third.State() == ClientState::Joined &&
               creator.CurrentRoom()->players.size() == 3;
    }));
    // All three sit in the one room, on the shard that holds it.
    EXPECT_EQ(second.Server().port, creator.Server().port);
    EXPECT_EQ(third.CurrentRoom()->players.size(), 3u);
    // A client that enters the lobby only now must also come to see the full count, not the count
    // of 1 from the room's creation.
    NetClient& watcher = cluster.InLobby(0, "Watcher");
    EXPECT_TRUE(cluster.StepUntil([&] {
        const RoomInfo* room = test::ServerCluster::Listed(watcher, "Den");
        return room != nullptr && room->playerCount == 3;
    }));
}

TEST_F(SharedDirectoryTest, RandomJoinsFillRoomsAcrossProcessesAndNeverOverfillOne) {
    // Three rooms of two seats, each with its creator inside, leave three free seats for five
    // joiners, so three get in and two are refused.
    cluster.InNewRoom(0, "A", "First", 2);
    cluster.InNewRoom(1, "B", "Second", 2);
    cluster.InNewRoom(2, "C", "Third", 2);
    std::vector<NetClient*> joiners;
    for (size_t index = 0; index < 5; ++index) {
        // The joiners are spread over the servers as 0, 1, 2, 0, 1. All reach the lobby before the
        // first one asks for a room.
        joiners.push_back(&cluster.InLobby(index % 3, "Joiner" + std::to_string(index)));
    }
    int failures = 0;
    std::vector<Subscription> watching;
    for (NetClient* joiner : joiners) {
        watching.push_back(joiner->JoinRandomFailed.Add([&](JoinError error, const std::string&) {
            EXPECT_EQ(error, JoinError::NoMatch);
            failures += 1;
        }));
    }
    // No step runs between these calls, so the five requests compete for the three seats instead
    // of being settled one by one.
    for (NetClient* joiner : joiners) {
        joiner->JoinRandomRoom({{"mode", 1}, {"pass", std::string()}}, 2);
    }
    const auto joined = [&] {
        return std::count_if(joiners.begin(), joiners.end(),
                             [](const NetClient* joiner) { return joiner->State() == ClientState::Joined; });
    };
    // The exact counts matter: a fourth joiner let in would keep this from holding until the time
    // limit fails the test.
    ASSERT_TRUE(cluster.StepUntil([&] { return joined() == 3 && failures == 2; }))
        << joined() << " " << failures;
    std::map<std::string, size_t> players;
    for (const NetClient* joiner : joiners) {
        // The two refused joiners have no room and are passed over. Each room must then hold its
        // creator and one joiner.
        if (const NetRoom* room = joiner->CurrentRoom()) {
            players[room->name] = room->players.size();
        }
    }
    EXPECT_EQ(players, (std::map<std::string, size_t>{{"First", 2}, {"Second", 2}, {"Third", 2}}));
}

TEST_F(SharedDirectoryTest, AKilledProcessLeavesEveryLobbyWithinFiveSecondsAndItsPlayersAreTold) {
    NetClient& doomed = cluster.InNewRoom(0, "Doomed", "Doomed", 4);
    NetClient& other = cluster.InNewRoom(1, "Other", "Other", 4);
    // The directory places rooms on the shard with the most free seats: find the process that
    // holds each, and keep watchers on the others.
    ASSERT_NE(doomed.Server().port, other.Server().port);
    const size_t victim = cluster.ServerOn(doomed.Server().port);
    std::vector<NetClient*> watchers;
    for (size_t server = 0; server < 3; ++server) {
        if (server != victim) {
            watchers.push_back(&cluster.InLobby(server, "Watcher" + std::to_string(server)));
        }
    }
    // Both rooms must have been listed first, or the absence checked after the kill would prove
    // nothing.
    ASSERT_TRUE(cluster.StepUntil([&] {
        return std::all_of(watchers.begin(), watchers.end(), [](const NetClient* watcher) {
            return test::ServerCluster::Listed(*watcher, "Doomed") &&
                   test::ServerCluster::Listed(*watcher, "Other");
        });
    }));
    std::string told;
    const Subscription disconnected =
        doomed.Disconnected.Add([&](const std::string& reason) { told = reason; });

    cluster.Kill(victim);
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(cluster.StepUntil(
        [&] {
            return std::none_of(watchers.begin(), watchers.end(), [](const NetClient* watcher) {
                return test::ServerCluster::Listed(*watcher, "Doomed") != nullptr;
            });
        },
        8s));
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 5s);
    // Only the dead server's rooms may go; the room on a living server stays listed.
    for (const NetClient* watcher : watchers) {
        EXPECT_TRUE(test::ServerCluster::Listed(*watcher, "Other")) << watcher->NickName();
    }
    // The player's own client notices the loss through its two-second timeout, set in AddClient,
    // separately from the lobby listings.
    EXPECT_TRUE(cluster.StepUntil([&] { return !told.empty(); }, 5s));
    EXPECT_EQ(doomed.State(), ClientState::Disconnected);
}

TEST_F(SharedDirectoryTest, ASeatNobodyTakesIsFreedForTheNextPlayer) {
    cluster.InNewRoom(0, "Host", "Pair", 2);
    NetClient& absent = cluster.InLobby(1, "Absent");
    // It goes to the room's server for its seat but never says hello there.
    absent.HoldGreeting(true);
    absent.JoinRoom("Pair");
    NetClient& watcher = cluster.InLobby(2, "Watcher");
    ASSERT_TRUE(cluster.StepUntil([&] {
        const RoomInfo* room = test::ServerCluster::Listed(watcher, "Pair");
        // The count of 2 is the host plus the reserved seat, so a seat counts before its player
        // arrives.
        return room != nullptr && room->playerCount == 2;
    }));
    std::vector<JoinError> refusals;
    NetClient& late = cluster.InLobby(2, "Late");
    const Subscription refused =
        late.JoinRoomFailed.Add([&](JoinError error, const std::string&) { refusals.push_back(error); });
    late.JoinRoom("Pair");
    ASSERT_TRUE(cluster.StepUntil([&] { return !refusals.empty(); }));
    // With one player and one held seat the room of two is full, and Late is turned away.
    EXPECT_EQ(refusals, std::vector<JoinError>{JoinError::RoomFull});

    // Nobody takes the seat, so it lapses after the one second given by --seat-seconds and the
    // count falls back to 1.
    ASSERT_TRUE(cluster.StepUntil([&] {
        const RoomInfo* room = test::ServerCluster::Listed(watcher, "Pair");
        return room != nullptr && room->playerCount == 1;
    }));
    NetClient& next = cluster.InLobby(1, "Next");
    next.JoinRoom("Pair");
    EXPECT_TRUE(cluster.StepUntil([&] { return next.State() == ClientState::Joined; }));
}

// A directory address and a part of the output the server must print when it refuses that address.
struct DirectoryOptionCase {
    std::string address;
    std::string message;
};

class SharedDirectoryOptionTest : public ::testing::TestWithParam<DirectoryOptionCase> {};

TEST_P(SharedDirectoryOptionTest, AServerWhoseDirectoryIsMalformedOrAwayDoesNotStartAlone) {
    const test::TempDir dir;
    test::ChildProcess server;
    ASSERT_TRUE(server.Start({std::string(RUCKUS_BINARY_DIR) + "/ruckus-server", "--bind", "127.0.0.1",
                              "--port", "0", "--shards", "1", "--directory", GetParam().address},
                             dir.Path() / "server.log"));
    // The server must end by itself with status 1 within ten seconds; running on without its
    // directory would fail here.
    EXPECT_EQ(server.ExitStatus(10s), 1);
    EXPECT_NE(server.Output().find(GetParam().message), std::string::npos) << server.Output();
}

// The first two addresses are malformed, by scheme and by a port above 65535. The third is well
// formed but names a socket that does not exist, so it fails only when the server tries to reach
// it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SharedDirectoryOptionTest,
    ::testing::Values(
        DirectoryOptionCase{
            "http://127.0.0.1:6379",
            "bad Redis address 'http://127.0.0.1:6379': the address must start with redis://"},
        DirectoryOptionCase{"redis://127.0.0.1:99999", "the port must be a number from 1 to 65535"},
        DirectoryOptionCase{"unix:///nonexistent/redis.sock",
                            "the room directory at unix:///nonexistent/redis.sock does not answer"}));

} // namespace
} // namespace ruckus
