/*
 * Checks the room directory by itself, with no server or client: it hands out seats in rooms,
 * places rooms on shards and frees what is not used. Create and Join reserve a seat and return a
 * token, which the room's shard then exchanges through Claim; Leave gives a seat back. A seat that
 * is not claimed in time lapses, and a room goes with its last seat. The tests move the clock by
 * hand, so expiry needs no waiting.
 */
#include "LocalRoomDirectory.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace ruckus {
namespace {

/// A directory of two shards on a clock the test moves.
struct TwoShards {
    TwoShards() {
        first = directory.AddShard({"127.0.0.1", 4000, 10});
        second = directory.AddShard({"127.0.0.1", 4001, 10});
    }

    static wire::RoomSettings Settings(uint8_t maxPlayers, int32_t mode = 1) {
        wire::RoomSettings settings;
        settings.maxPlayers = maxPlayers;
        settings.properties = {{"mode", mode}, {"map", 0}};
        settings.listedKeys = {"mode", "map"};
        return settings;
    }

    // Declared before the directory, whose clock reads it through `this`; members are initialised
    // in this order. Because of that captured pointer the struct must not be copied or moved.
    double now = 100;
    LocalRoomDirectory directory{100, [this] { return now; }};
    ShardId first = 0;
    ShardId second = 0;
};

TEST(LocalRoomDirectoryTest, NamesAreUniquePerGameVersionAndPasswordsAreChecked) {
    TwoShards shards;
    RoomDirectory& directory = shards.directory;
    ASSERT_FALSE(directory.Create("v1", "Den", TwoShards::Settings(4), "secret", shards.first).error);
    EXPECT_EQ(directory.Create("v1", "Den", TwoShards::Settings(4), "", shards.first).error,
              wire::JoinError::NameTaken);
    EXPECT_FALSE(directory.Create("v2", "Den", TwoShards::Settings(4), "", shards.first).error);
    EXPECT_EQ(directory.Join("v1", "Den", "guess").error, wire::JoinError::WrongPassword);
    EXPECT_EQ(directory.Join("v1", "Nowhere", "").error, wire::JoinError::NoSuchRoom);
    EXPECT_FALSE(directory.Join("v1", "Den", "secret").error);
    const std::vector<DirectoryRoom> rooms = directory.List("v1");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_TRUE(rooms[0].isLocked);
    // Seats count from the moment they are reserved, before anyone claims them: one for the
    // creator and one for the join with the right password. The refused attempts took none.
    EXPECT_EQ(rooms[0].players, 2);
}

TEST(LocalRoomDirectoryTest, RoomsGoToTheShardWithTheMostFreeSeats) {
    TwoShards shards;
    const Seat a = shards.directory.Create("v1", "", TwoShards::Settings(4), "", shards.first);
    const Seat b = shards.directory.Create("v1", "", TwoShards::Settings(4), "", shards.first);
    ASSERT_FALSE(a.error);
    ASSERT_FALSE(b.error);
    EXPECT_NE(a.room, b.room);
    // With both shards empty, the room stays on the shard that asked for it.
    EXPECT_EQ(a.shard, shards.first);
    // The first shard asked again, but it now has a room's seats taken, so the second has more
    // free.
    EXPECT_EQ(b.shard, shards.second);
    EXPECT_EQ(b.where.port, 4001);
}

TEST(LocalRoomDirectoryTest, ATokenIsTakenOnceAndOnlyByItsShard) {
    TwoShards shards;
    const Seat seat = shards.directory.Create("v1", "Den", TwoShards::Settings(4), "", shards.first);
    // A claim by the wrong shard must fail without using up the token, since the right shard
    // claims it below.
    EXPECT_FALSE(shards.directory.Claim(shards.second, seat.token));
    EXPECT_FALSE(shards.directory.Claim(shards.first, "0123456789abcdef0123456789abcdef"));
    const std::optional<ClaimedSeat> claimed = shards.directory.Claim(shards.first, seat.token);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->room, "Den");
    EXPECT_TRUE(claimed->created);
    EXPECT_FALSE(shards.directory.Claim(shards.first, seat.token));
}

TEST(LocalRoomDirectoryTest, AnUnusedSeatIsFreedAndTheLastSeatTakesTheRoom) {
    TwoShards shards;
    const Seat creator = shards.directory.Create("v1", "Den", TwoShards::Settings(2), "", shards.first);
    ASSERT_TRUE(shards.directory.Claim(shards.first, creator.token));
    const Seat late = shards.directory.Join("v1", "Den", "");
    // The late seat is unclaimed but still counts, so both places of the room are taken.
    EXPECT_EQ(shards.directory.Join("v1", "Den", "").error, wire::JoinError::RoomFull);
    shards.now += RoomDirectory::SeatSeconds + 1;
    shards.directory.RenewShard(shards.first);
    EXPECT_FALSE(shards.directory.Claim(shards.first, late.token));
    // The lapsed seat is free again. This join takes it and is never claimed.
    EXPECT_FALSE(shards.directory.Join("v1", "Den", "").error);
    shards.directory.Leave("v1", "Den");
    // The creator has left, and the unclaimed seat alone keeps the room open until it lapses too.
    EXPECT_EQ(shards.directory.RoomCount(), 1u);
    shards.now += RoomDirectory::SeatSeconds + 1;
    shards.directory.RenewShard(shards.first);
    EXPECT_EQ(shards.directory.RoomCount(), 0u);
}

TEST(LocalRoomDirectoryTest, RandomJoinsMatchAndNeverOverfillFromManyThreads) {
    TwoShards shards;
    // Four rooms of three places, each with its creator inside. "Other" has the wrong mode and
    // "Locked" a password, which leaves two places each in "A" and "B": eight joiners compete for
    // four.
    ASSERT_FALSE(shards.directory.Create("v1", "Other", TwoShards::Settings(3, 2), "", shards.first).error);
    ASSERT_FALSE(shards.directory.Create("v1", "Locked", TwoShards::Settings(3), "pw", shards.first).error);
    ASSERT_FALSE(shards.directory.Create("v1", "A", TwoShards::Settings(3), "", shards.first).error);
    ASSERT_FALSE(shards.directory.Create("v1", "B", TwoShards::Settings(3), "", shards.first).error);
    std::vector<std::thread> joiners;
    // Sized before the threads start and not resized after, so the references stay valid. Each
    // thread writes its own element, and the results are read only after every join().
    std::vector<Seat> seats(8);
    for (Seat& seat : seats) {
        joiners.emplace_back([&shards, &seat] {
            seat = shards.directory.JoinRandom("v1", {{"mode", 1}, {"pass", std::string()}}, 3, {});
        });
    }
    for (std::thread& joiner : joiners) {
        joiner.join();
    }
    const auto seated =
        std::count_if(seats.begin(), seats.end(), [](const Seat& seat) { return !seat.error; });
    EXPECT_EQ(seated, 4);
    for (const DirectoryRoom& room : shards.directory.List("v1")) {
        EXPECT_LE(room.players, room.settings.maxPlayers) << room.name;
        EXPECT_EQ(room.players, room.name == "A" || room.name == "B" ? 3 : 1) << room.name;
    }
}

TEST(LocalRoomDirectoryTest, ARemovedShardTakesItsRoomsAndSeats) {
    TwoShards shards;
    const Seat a = shards.directory.Create("v1", "A", TwoShards::Settings(4), "", shards.first);
    // "A" already takes seats on the first shard, so "B" lands on the second and must survive the
    // removal.
    ASSERT_FALSE(shards.directory.Create("v1", "B", TwoShards::Settings(4), "", shards.first).error);
    const uint64_t changes = shards.directory.ListChanges("v1");
    shards.directory.RemoveShard(shards.first);
    EXPECT_GT(shards.directory.ListChanges("v1"), changes);
    const std::vector<DirectoryRoom> rooms = shards.directory.List("v1");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "B");
    EXPECT_FALSE(shards.directory.Claim(shards.first, a.token));
    EXPECT_FALSE(shards.directory.FindShard(shards.first));
    // The asking shard no longer exists, so the room has to go to the one that is left.
    const Seat c = shards.directory.Create("v1", "C", TwoShards::Settings(4), "", shards.first);
    EXPECT_EQ(c.shard, shards.second);
}

} // namespace
} // namespace ruckus
