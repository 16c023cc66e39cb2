/*
 * Checks how an arena turns its container objects into lists of spawn points and how it picks from
 * them by team or at random. The fixture makes containers with numbered children and hands them to
 * an arena on an inactive object; switching the object on is what fills the lists. Tests then
 * recognise the points by name. The arena's list of allowed inventory categories is covered too.
 */
#include "modes/ArenaScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <set>

namespace ruckus {
namespace {

class ArenaScriptTest : public ::testing::Test {
protected:
    /// A container object with count child points.
    static Transform& Container(const std::string& name, int count) {
        // Children are numbered from 0, so "Respawn" with a count of 4 gives Respawn0 to Respawn3.
        GameObject& container = GameObject::Create(name);
        for (int i = 0; i < count; ++i) {
            GameObject::Create(name + std::to_string(i)).GetTransform().SetParent(&container.GetTransform());
        }
        return container.GetTransform();
    }

    ArenaScript& MakeArena(bool withLobbies) {
        GameObject& object = GameObject::Create("Arena");
        // The object stays inactive until its fields are set, because the arena reads its
        // containers when it comes alive; added to an active object, it would do so before they
        // are assigned.
        object.SetActive(false);
        auto& arena = object.AddComponent<ArenaScript>();
        arena.RespawnPointsContainer = &Container("Respawn", 4);
        arena.TeamAPointsContainer = &Container("TeamA", 2);
        arena.TeamBPointsContainer = &Container("TeamB", 3);
        if (withLobbies) {
            arena.BattleRoyalePvPLobbyPointsContainer = &Container("Lobby", 2);
            arena.BattleRoyaleTeamALobbyPointsContainer = &Container("LobbyA", 1);
            arena.BattleRoyaleTeamBLobbyPointsContainer = &Container("LobbyB", 1);
        }
        arena.HiddenPoint = &GameObject::Create("Hidden").GetTransform();
        object.SetActive(true);
        return arena;
    }

    Engine engine{{.name = "arena-test"}};
};

TEST_F(ArenaScriptTest, PointsAreTheContainersChildrenInOrder) {
    ArenaScript& arena = MakeArena(false);
    EXPECT_EQ(ArenaScript::instance(), &arena);
    ASSERT_EQ(arena.RespawnPoints.size(), 4u);
    // Index 2 is the third child made, which shows that the order of the children is kept.
    EXPECT_EQ(arena.RespawnPoints[2]->Name(), "Respawn2");
    EXPECT_EQ(arena.TeanBRespawnPoints.size(), 3u);
    EXPECT_EQ(arena.GetHiddedRespawnPoint()->Name(), "Hidden");
}

TEST_F(ArenaScriptTest, AbsentLobbyContainersLeaveTheirListsAbsent) {
    ArenaScript& arena = MakeArena(false);
    // A list without a container is absent, not merely empty, and the getter answers null instead
    // of picking from it.
    EXPECT_FALSE(arena.BattleRoyalePvPLobbyPoints);
    EXPECT_FALSE(arena.ZombieSpawnPoints);
    EXPECT_EQ(arena.GetBattleRoyalePvPLobbyPoint(), nullptr);
}

TEST_F(ArenaScriptTest, TeamPointsGoToTeamBForAnyTeamButA) {
    ArenaScript& arena = MakeArena(true);
    // The pick is random, so one draw could be right by luck; twenty make that unlikely. rfind
    // with position 0 returns 0 exactly when the name starts with the prefix.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(arena.GetTeamRespawnPoint(TeamID::None)->Name().rfind("TeamB", 0), 0u);
        EXPECT_EQ(arena.GetTeamRespawnPoint(TeamID::TeamA)->Name().rfind("TeamA", 0), 0u);
        EXPECT_EQ(arena.GetBattleRoyaleTeamsLobbyPoint(TeamID::None)->Name(), "LobbyB0");
    }
}

TEST_F(ArenaScriptTest, RandomRespawnReachesEveryPoint) {
    ArenaScript& arena = MakeArena(true);
    std::set<std::string> seen;
    // If the four points are equally likely, the chance that 200 draws miss a given one is 0.75 to
    // the power of 200, about 1e-25, so the test does not fail by bad luck in practice.
    for (int i = 0; i < 200; ++i) {
        seen.insert(arena.GetRandomRespawnPoint()->Name());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ArenaScriptTest, EmptyCategoryListAllowsEverything) {
    ArenaScript& arena = MakeArena(false);
    // An empty list means no restriction. As soon as one category is listed, those not listed are
    // refused.
    EXPECT_TRUE(arena.IsCategoryAllowed(InventoryCategoryType::Food));
    arena.allowedInvCategories = {InventoryCategoryType::Props};
    EXPECT_TRUE(arena.IsCategoryAllowed(InventoryCategoryType::Props));
    EXPECT_FALSE(arena.IsCategoryAllowed(InventoryCategoryType::Food));
}

} // namespace
} // namespace ruckus
