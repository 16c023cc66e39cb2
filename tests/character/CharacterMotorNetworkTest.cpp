/*
 * Spawns a character through the network layer with a list of spawn data and checks the name, team
 * and uid it ends up with. The fixture goes offline, registers a spawn function that builds the
 * character, then creates a room, so Instantiate runs in one process. The table gives the data
 * beside the expected values: item 0 is the name, item 1 the team, item 6 the uid.
 */
#include "CharacterScene.h"

#include "platform/net/NetView.h"
#include "platform/net/Network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

struct SpawnDataCase {
    std::string title;
    std::vector<NetValue> data;
    std::string name;
    TeamID team;
    std::string uid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpawnDataCase; without it a failure prints the raw bytes of the case.
void PrintTo(const SpawnDataCase& spawnCase, std::ostream* out) {
    *out << spawnCase.title;
}

/// Characters spawned in the offline room with the data a spawner (perhaps a peer) sent along.
class CharacterSpawnData : public CharacterScene, public ::testing::WithParamInterface<SpawnDataCase> {
protected:
    CharacterSpawnData() {
        Network::SetOfflineMode(true);
        Network::SetSpawnFunction([this](std::string_view, Vector3 position, Quaternion) {
            CharacterMotor& motor = Character(position);
            motor.GetGameObject().AddComponent<NetView>();
            // Differs from None, so a case can tell a team left alone (TeamB) from one that was
            // read and rejected (None).
            motor.myTeam = TeamID::TeamB;
            return &motor.GetGameObject();
        });
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
    }

    CharacterMotor& Spawn(std::vector<NetValue> data) {
        GameObject* object = Network::Instantiate("Rooster", {}, Quaternion::Identity, 0, std::move(data));
        // Only EXPECT fits here: ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_NE(object, nullptr);
        Frames(3);
        return *object->GetComponent<CharacterMotor>();
    }
};

TEST_P(CharacterSpawnData, ReadsNameTeamAndPlayerIdWithDefaultsForWhatIsMissingOrWrong) {
    const CharacterMotor& motor = Spawn(GetParam().data);
    EXPECT_EQ(motor.playerInfo.name, GetParam().name);
    EXPECT_EQ(motor.myTeam, GetParam().team);
    EXPECT_EQ(motor.playerInfo.uid, GetParam().uid);
    EXPECT_GT(motor.ViewId(), 0);
    EXPECT_TRUE(motor.IsMine());
}

// The expected cut, "Пётр Великий", has 12 characters but takes 23 bytes in UTF-8, so a cut by
// bytes would give another result.
const std::string kCyrillicName = "Пётр Великий из Санкт-Петербурга, царь";

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterSpawnData,
    ::testing::Values(
        SpawnDataCase{"Full",
                      {std::string("Ann"), int32_t{1}, std::string("cap"), std::string(), std::string(),
                       std::string(), std::string("uid-7")},
                      "Ann",
                      TeamID::TeamA,
                      "uid-7"},
        SpawnDataCase{"TeamAsText", {std::string("Ann"), std::string("2")}, "Ann", TeamID::TeamB, ""},
        SpawnDataCase{
            "EmptyTeamTextLeavesTheTeam", {std::string("Ann"), std::string()}, "Ann", TeamID::TeamB, ""},
        SpawnDataCase{"TeamOutOfRange", {std::string("Ann"), int32_t{7}}, "Ann", TeamID::None, ""},
        SpawnDataCase{"TeamThatIsNoNumber", {std::string("Ann"), std::string("B")}, "Ann", TeamID::None, ""},
        SpawnDataCase{
            "WrongTypes",
            {int32_t{3}, 2.5f, std::string(), std::string(), std::string(), std::string(), int32_t{9}},
            "Player",
            TeamID::None,
            ""},
        SpawnDataCase{"NameOnly", {std::string("Ann")}, "Ann", TeamID::None, ""},
        SpawnDataCase{"NoDataKeepsTheTemplate", {}, "Player", TeamID::TeamB, ""},
        SpawnDataCase{"LongNameIsCutByCharacters", {kCyrillicName}, "Пётр Великий", TeamID::None, ""}),
    [](const auto& info) { return info.param.title; });

} // namespace
} // namespace ruckus
