#include "RedisRoomDirectory.h"
#include "RedisTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace ruckus {
namespace {

using namespace std::chrono_literals;

wire::RoomSettings Settings(uint8_t maxPlayers, int32_t mode = 1) {
    wire::RoomSettings settings;
    settings.maxPlayers = maxPlayers;
    settings.properties = {{"mode", mode}, {"map", 3}};
    settings.listedKeys = {"mode", "map", "pass"};
    return settings;
}

/// Waits on the wall clock: the directories' listeners and sweeps run on their own threads.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

/// Three processes' directories on one Redis, each with one shard of its own.
class RedisRoomDirectoryTest : public test::RedisTest {
protected:
    void StartWithRedis() override {
        for (int process = 0; process < 3; ++process) {
            directories.push_back(std::make_unique<RedisRoomDirectory>(redis.Address(), options));
            ASSERT_TRUE(directories.back()->Start());
            shards.push_back(
                directories.back()->AddShard({"127.0.0.1", static_cast<uint16_t>(4000 + process), 10}));
            ASSERT_NE(shards.back(), 0u);
        }
    }
    RedisRoomDirectory& Process(size_t index) { return *directories[index]; }

    RedisDirectoryOptions options = [] {
        RedisDirectoryOptions shortened;
        shortened.shardExpirySeconds = 30;
        shortened.sweepSeconds = 0.1;
        return shortened;
    }();
    std::vector<std::unique_ptr<RedisRoomDirectory>> directories;
    std::vector<ShardId> shards;
};

TEST_F(RedisRoomDirectoryTest, ARoomMadeThroughOneProcessIsListedAndJoinedThroughTheOthers) {
    const uint64_t before = Process(1).ListChanges("v1");
    const Seat made = Process(0).Create("v1", "Den", Settings(4), "secret", shards[0]);
    ASSERT_FALSE(made.error) << made.message;
    EXPECT_EQ(made.room, "Den");
    EXPECT_EQ(made.token.size(), 32u);
    // The other processes hear of it and read their lobby's list again.
    ASSERT_TRUE(WaitFor([&] { return Process(1).ListChanges("v1") > before; }));
    const std::vector<DirectoryRoom> listed = Process(1).List("v1");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Den");
    EXPECT_TRUE(listed[0].isLocked);
    EXPECT_EQ(listed[0].players, 1);
    EXPECT_EQ(listed[0].settings.properties, Settings(4).properties);
    EXPECT_EQ(listed[0].settings.listedKeys, Settings(4).listedKeys);
    EXPECT_EQ(Process(2).Create("v1", "Den", Settings(4), "", shards[2]).error, wire::JoinError::NameTaken);
    EXPECT_FALSE(Process(2).Create("v2", "Den", Settings(4), "", shards[2]).error);
    EXPECT_EQ(Process(2).Join("v1", "Den", "guess").error, wire::JoinError::WrongPassword);
    EXPECT_EQ(Process(2).Join("v1", "Nowhere", "").error, wire::JoinError::NoSuchRoom);
    const Seat joined = Process(2).Join("v1", "Den", "secret");
    ASSERT_FALSE(joined.error) << joined.message;
    EXPECT_EQ(joined.shard, made.shard);
    EXPECT_EQ(joined.where.port, made.where.port);
    ASSERT_TRUE(WaitFor([&] { return Process(1).List("v1").at(0).players == 2; }));
    EXPECT_EQ(Process(0).RoomCount(), 2u);
}

TEST_F(RedisRoomDirectoryTest, TheLobbyListShowsNoPasswordAndRedisKeepsOnlyItsDigest) {
    wire::RoomSettings settings = Settings(4);
    settings.properties["pass"] = std::string("hunter22");
    ASSERT_FALSE(Process(0).Create("v1", "Den", settings, "hunter22", shards[0]).error);
    EXPECT_EQ(Process(1).List("v1").at(0).settings.properties.count("pass"), 0u);
    RedisConnection reader(redis.Address(), "test");
    const std::optional<RedisReply> keys = reader.Command({"KEYS", "*"});
    ASSERT_TRUE(keys.has_value());
    for (const RedisReply& key : keys->items) {
        const std::optional<RedisReply> dump = reader.Command({"DUMP", key.text});
        ASSERT_TRUE(dump.has_value());
        EXPECT_EQ(dump->text.find("hunter22"), std::string::npos) << key.text;
    }
}

TEST_F(RedisRoomDirectoryTest, ATokenIsTakenOnceAndOnlyByTheShardItNames) {
    const Seat seat = Process(0).Create("v1", "Den", Settings(4), "", shards[1]);
    ASSERT_FALSE(seat.error);
    const ShardId other = seat.shard == shards[0] ? shards[1] : shards[0];
    EXPECT_FALSE(Process(2).Claim(other, seat.token));
    EXPECT_FALSE(Process(2).Claim(seat.shard, "0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(Process(2).Claim(seat.shard, "not a token"));
    const std::optional<ClaimedSeat> claimed = Process(2).Claim(seat.shard, seat.token);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->gameVersion, "v1");
    EXPECT_EQ(claimed->room, "Den");
    EXPECT_TRUE(claimed->created);
    EXPECT_EQ(claimed->settings.properties, Settings(4).properties);
    EXPECT_FALSE(Process(1).Claim(seat.shard, seat.token));
}

TEST_F(RedisRoomDirectoryTest, RoomsGoToTheShardWithTheMostFreeSeats) {
    // A shard that has no port yet takes no room.
    const ShardId starting = Process(0).AddShard({"127.0.0.1", 0, 1000});
    std::map<ShardId, int> rooms;
    for (int room = 0; room < 6; ++room) {
        const Seat seat = Process(room % 3).Create("v1", "", Settings(4), "", shards[0]);
        ASSERT_FALSE(seat.error) << seat.message;
        rooms[seat.shard] += 1;
    }
    EXPECT_EQ(rooms, (std::map<ShardId, int>{{shards[0], 2}, {shards[1], 2}, {shards[2], 2}}));
    EXPECT_EQ(rooms.count(starting), 0u);
    EXPECT_EQ(Process(0).FindShard(shards[2])->port, 4002);
}

TEST_F(RedisRoomDirectoryTest, RandomJoinsFromEveryProcessFillRoomsAndNeverOverfill) {
    ASSERT_FALSE(Process(0).Create("v1", "Other", Settings(3, 2), "", shards[0]).error);
    ASSERT_FALSE(Process(0).Create("v1", "Locked", Settings(3), "pw", shards[0]).error);
    ASSERT_FALSE(Process(1).Create("v1", "A", Settings(3), "", shards[1]).error);
    ASSERT_FALSE(Process(2).Create("v1", "B", Settings(3), "", shards[2]).error);
    std::vector<std::thread> joiners;
    std::vector<Seat> seats(9);
    for (size_t index = 0; index < seats.size(); ++index) {
        joiners.emplace_back([this, &seats, index] {
            seats[index] = Process(index % 3).JoinRandom("v1", {{"mode", 1}, {"pass", std::string()}}, 3, {});
        });
    }
    for (std::thread& joiner : joiners) {
        joiner.join();
    }
    const auto seated =
        std::count_if(seats.begin(), seats.end(), [](const Seat& seat) { return !seat.error; });
    EXPECT_EQ(seated, 4);
    for (const Seat& seat : seats) {
        EXPECT_TRUE(!seat.error || seat.error == wire::JoinError::NoMatch);
        EXPECT_TRUE(seat.error || seat.room == "A" || seat.room == "B") << seat.room;
    }
    for (const DirectoryRoom& room : Process(0).List("v1")) {
        EXPECT_EQ(room.players, room.name == "A" || room.name == "B" ? 3 : 1) << room.name;
    }
    EXPECT_EQ(Process(1).JoinRandom("v1", {{"pass", std::string("pw")}}, 0, {}).error,
              wire::JoinError::NoMatch);
}

TEST_F(RedisRoomDirectoryTest, PropertyChangesReachTheListsAndTheMatching) {
    ASSERT_FALSE(Process(0).Create("v1", "Den", Settings(4, 1), "", shards[0]).error);
    EXPECT_EQ(Process(1).JoinRandom("v1", {{"mode", 5}}, 0, {}).error, wire::JoinError::NoMatch);
    wire::RoomSettings changed = Settings(4, 5);
    changed.properties["starttime"] = std::string("12.5");
    Process(0).Update("v1", "Den", changed);
    ASSERT_TRUE(
        WaitFor([&] { return Process(2).List("v1").at(0).settings.properties == changed.properties; }));
    EXPECT_FALSE(Process(1).JoinRandom("v1", {{"mode", 5}}, 0, {}).error);
    EXPECT_EQ(Process(1).JoinRandom("v1", {{"mode", 5}}, 0, {"Den"}).error, wire::JoinError::NoMatch);
    changed.isOpen = false;
    Process(0).Update("v1", "Den", changed);
    EXPECT_EQ(Process(2).Join("v1", "Den", "").error, wire::JoinError::RoomClosed);
}

TEST_F(RedisRoomDirectoryTest, LeavingFreesTheSeatAndTheLastOneOutTakesTheRoom) {
    const Seat made = Process(0).Create("v1", "Den", Settings(2), "", shards[0]);
    ASSERT_TRUE(Process(0).Claim(made.shard, made.token));
    const Seat second = Process(1).Join("v1", "Den", "");
    ASSERT_TRUE(Process(1).Claim(second.shard, second.token));
    EXPECT_EQ(Process(2).Join("v1", "Den", "").error, wire::JoinError::RoomFull);
    Process(1).Leave("v1", "Den");
    // Another process's list follows once it hears of the change.
    EXPECT_TRUE(WaitFor([&] { return Process(2).List("v1").at(0).players == 1; }));
    Process(0).Leave("v1", "Den");
    EXPECT_TRUE(WaitFor([&] { return Process(2).List("v1").empty(); }));
    EXPECT_EQ(Process(2).RoomCount(), 0u);
}

TEST_F(RedisRoomDirectoryTest, AfterRedisRestartsEmptyTheShardsRegisterAgainAndTakeNewRooms) {
    ASSERT_FALSE(Process(0).Create("v1", "Before", Settings(4), "", shards[0]).error);
    redis.Kill();
    EXPECT_EQ(Process(0).Create("v1", "During", Settings(4), "", shards[0]).error, wire::JoinError::TryLater);
    std::string error;
    ASSERT_TRUE(redis.Restart(error)) << error;
    // The next renewals find Redis again (once the retry interval has passed) and register anew.
    ASSERT_TRUE(WaitFor([&] {
        for (size_t index = 0; index < 3; ++index) {
            Process(index).RenewShard(shards[index]);
        }
        return Process(1).FindShard(shards[1]).has_value();
    }));
    const Seat after = Process(1).Create("v1", "After", Settings(4), "", shards[1]);
    ASSERT_FALSE(after.error) << after.message;
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<DirectoryRoom> rooms = Process(2).List("v1");
        return rooms.size() == 1 && rooms[0].name == "After";
    }));
}

class ShortRedisRoomDirectoryTest : public RedisRoomDirectoryTest {
protected:
    ShortRedisRoomDirectoryTest() {
        options.shardExpirySeconds = 1;
        options.seatSeconds = 0.5;
    }

    void RenewAllBut(size_t stopped) {
        for (size_t index = 0; index < shards.size(); ++index) {
            if (index != stopped) {
                Process(index).RenewShard(shards[index]);
            }
        }
    }
};

TEST_F(ShortRedisRoomDirectoryTest, AShardThatStopsRenewingLeavesEveryLobbyAndEveryProcessHears) {
    const Seat onFirst = Process(1).Create("v1", "Gone", Settings(4), "", shards[0]);
    const Seat onOther = Process(1).Create("v1", "Stays", Settings(4), "", shards[1]);
    ASSERT_EQ(onFirst.shard, shards[0]);
    ASSERT_NE(onOther.shard, shards[0]);
    ASSERT_TRUE(Process(0).Claim(onFirst.shard, onFirst.token));
    ASSERT_TRUE(Process(1).Claim(onOther.shard, onOther.token));
    const Seat promised = Process(2).Join("v1", "Gone", "");
    ASSERT_FALSE(promised.error);
    const auto start = std::chrono::steady_clock::now();
    const bool gone = WaitFor([&] {
        RenewAllBut(0);
        const std::vector<DirectoryRoom> rooms = Process(2).List("v1");
        return rooms.size() == 1 && rooms[0].name == "Stays";
    });
    ASSERT_TRUE(gone);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    for (size_t index = 1; index < 3; ++index) {
        std::vector<LostShard> lost;
        ASSERT_TRUE(WaitFor([&] {
            RenewAllBut(0);
            lost = Process(index).TakeLostShards();
            return !lost.empty();
        }));
        ASSERT_EQ(lost.size(), 1u);
        EXPECT_EQ(lost[0].shard, shards[0]);
        EXPECT_EQ(lost[0].rooms, (std::vector<std::pair<std::string, std::string>>{{"v1", "Gone"}}));
    }
    EXPECT_FALSE(Process(2).Claim(shards[0], promised.token));
    EXPECT_EQ(Process(2).Join("v1", "Gone", "").error, wire::JoinError::NoSuchRoom);
    EXPECT_FALSE(Process(2).FindShard(shards[0]));
}

TEST_F(ShortRedisRoomDirectoryTest, ASeatNobodyTakesIsFreedAndARoomNobodyCameToGoes) {
    const Seat made = Process(0).Create("v1", "Den", Settings(2), "", shards[0]);
    ASSERT_TRUE(Process(0).Claim(made.shard, made.token));
    const Seat unused = Process(1).Join("v1", "Den", "");
    ASSERT_FALSE(unused.error);
    EXPECT_EQ(Process(2).Join("v1", "Den", "").error, wire::JoinError::RoomFull);
    ASSERT_TRUE(WaitFor([&] {
        RenewAllBut(3);
        return Process(2).List("v1").at(0).players == 1;
    }));
    EXPECT_FALSE(Process(1).Claim(unused.shard, unused.token));
    EXPECT_FALSE(Process(2).Join("v1", "Den", "").error);
    ASSERT_FALSE(Process(2).Create("v1", "Empty", Settings(2), "", shards[2]).error);
    ASSERT_TRUE(WaitFor([&] {
        RenewAllBut(3);
        return Process(0).List("v1").size() == 1;
    }));
}

TEST(RedisRoomDirectoryUnreachable, RefusesToStartAndAsksToTryLater) {
    RedisAddress nowhere;
    nowhere.socketPath = "/nonexistent/redis.sock";
    RedisRoomDirectory directory(nowhere);
    EXPECT_FALSE(directory.Start());
    EXPECT_EQ(directory.Create("v1", "Den", Settings(4), "", 1).error, wire::JoinError::TryLater);
    EXPECT_TRUE(directory.List("v1").empty());
    EXPECT_FALSE(directory.Claim(1, "0123456789abcdef0123456789abcdef"));
}

} // namespace
} // namespace ruckus
