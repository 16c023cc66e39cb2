/*
 * Checks the conversions between enum values and their names, and how team numbers from the
 * network are read.
 */
#include "shared/EnumNames.h"
#include "shared/GameEnums.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(EnumNamesTest, MapNamesAreSceneNames) {
    EXPECT_EQ(EnumName(MapID::Dust), "Dust");
    EXPECT_EQ(EnumName(MapID::Survival), "Survival");
    EXPECT_EQ(EnumFromName<MapID>("BattleHouseZombie"), MapID::BattleHouseZombie);
    // An unknown name gives an empty result rather than some default map.
    EXPECT_FALSE(EnumFromName<MapID>("GameScene"));
}

TEST(EnumNamesTest, UnnamedValuesReadEmpty) {
    EXPECT_EQ(EnumName(static_cast<GameMode>(99)), "");
    EXPECT_EQ(EnumFromName<GameMode>("TeamFight"), GameMode::TeamFight);
}

TEST(EnumNamesTest, WireTeamsOutsideTheTableCountAsNone) {
    EXPECT_EQ(TeamFromWire(2), TeamID::TeamB);
    // 3 lies just past the last team and -1 below the first; both fall back to None.
    EXPECT_EQ(TeamFromWire(3), TeamID::None);
    EXPECT_EQ(TeamFromWire(-1), TeamID::None);
}

} // namespace
} // namespace ruckus
