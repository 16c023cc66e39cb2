/*
 * Collects the map's spawn points once, when the arena awakes, and hands out random ones to the
 * match logic. Awake turns each container's children into a list and registers the arena as the
 * current one; the getters choose a list by purpose or team and leave the draw to Pick. Containers
 * added or changed after Awake have no effect on the lists.
 */
#include "modes/ArenaScript.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

#include <algorithm>

namespace ruckus {

namespace {

struct ArenaScriptStatics {
    Ref<ArenaScript> instance;
};

const ComponentType<ArenaScript> type{
    "ArenaScript",
    {Field("RespawnPointsContainer", &ArenaScript::RespawnPointsContainer),
     Field("TeamAPointsContainer", &ArenaScript::TeamAPointsContainer),
     Field("TeamBPointsContainer", &ArenaScript::TeamBPointsContainer),
     Field("BattleRoyalePvPLobbyPointsContainer", &ArenaScript::BattleRoyalePvPLobbyPointsContainer),
     Field("BattleRoyaleTeamALobbyPointsContainer", &ArenaScript::BattleRoyaleTeamALobbyPointsContainer),
     Field("BattleRoyaleTeamBLobbyPointsContainer", &ArenaScript::BattleRoyaleTeamBLobbyPointsContainer),
     Field("ZombieRespawnPointsContainer", &ArenaScript::ZombieRespawnPointsContainer),
     Field("BonusPointsContainer", &ArenaScript::BonusPointsContainer),
     Field("HiddenPoint", &ArenaScript::HiddenPoint),
     Field("maxInvObjectsCount", &ArenaScript::maxInvObjectsCount),
     Field("maxVehiclesCount", &ArenaScript::maxVehiclesCount),
     Field("isNavMeshArena", &ArenaScript::isNavMeshArena),
     Field("allowedInvCategories", &ArenaScript::allowedInvCategories)}};

} // namespace

ArenaScript* ArenaScript::instance() {
    return EngineLocal<ArenaScriptStatics>().instance.Get();
}

void ArenaScript::Awake() {
    EngineLocal<ArenaScriptStatics>().instance = Ref<ArenaScript>(this);
    // A map is expected to have these three containers: a missing one is logged at once and leaves
    // an empty list. The optional ones below stay absent without a log line, and are reported only
    // when Pick is asked for a point from them.
    const auto required = [this](const Ref<Transform>& container, std::string_view name) {
        if (!container) {
            Log::Error("arena", "'{}' has no {}", Name(), name);
            return Points{};
        }
        return ChildrenOf(*container);
    };
    RespawnPoints = required(RespawnPointsContainer, "RespawnPointsContainer");
    TeanARespawnPoints = required(TeamAPointsContainer, "TeamAPointsContainer");
    TeanBRespawnPoints = required(TeamBPointsContainer, "TeamBPointsContainer");
    BattleRoyalePvPLobbyPoints = ChildrenIfPresent(BattleRoyalePvPLobbyPointsContainer);
    BattleRoyaleTeamALobbyPoints = ChildrenIfPresent(BattleRoyaleTeamALobbyPointsContainer);
    BattleRoyaleTeamBLobbyPoints = ChildrenIfPresent(BattleRoyaleTeamBLobbyPointsContainer);
    ZombieSpawnPoints = ChildrenIfPresent(ZombieRespawnPointsContainer);
}

void ArenaScript::OnDestroy() {
    auto& statics = EngineLocal<ArenaScriptStatics>();
    // Another arena may have registered itself before this one is destroyed; clearing without the
    // check would wipe out the newer entry.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

Transform* ArenaScript::GetRandomRespawnPoint() const {
    return Pick(&RespawnPoints, "respawn points");
}

Transform* ArenaScript::GetTeamRespawnPoint(TeamID team) const {
    // Both lists are plain vectors that exist from the start, so they go to Pick by address; the
    // lobby lists below may be absent and become null there.
    return team == TeamID::TeamA ? Pick(&TeanARespawnPoints, "team A points")
                                 : Pick(&TeanBRespawnPoints, "team B points");
}

Transform* ArenaScript::GetBattleRoyalePvPLobbyPoint() const {
    return Pick(BattleRoyalePvPLobbyPoints ? &*BattleRoyalePvPLobbyPoints : nullptr,
                "battle royale lobby points");
}

Transform* ArenaScript::GetBattleRoyaleTeamsLobbyPoint(TeamID team) const {
    // Binds to the stored list instead of copying it, so the pointer passed on refers to the
    // arena's own points.
    const auto& points = team == TeamID::TeamA ? BattleRoyaleTeamALobbyPoints : BattleRoyaleTeamBLobbyPoints;
    return Pick(points ? &*points : nullptr, "battle royale team lobby points");
}

Transform* ArenaScript::GetHiddedRespawnPoint() const {
    return HiddenPoint.Get();
}

// The check for an empty list has to come first: the search alone would find nothing in it and
// refuse every category.
bool ArenaScript::IsCategoryAllowed(InventoryCategoryType ctg) const {
    return allowedInvCategories.empty() || std::find(allowedInvCategories.begin(), allowedInvCategories.end(),
                                                     ctg) != allowedInvCategories.end();
}

// Takes direct children only, without going deeper.
ArenaScript::Points ArenaScript::ChildrenOf(const Transform& container) {
    Points points;
    for (int i = 0; i < container.ChildCount(); ++i) {
        points.emplace_back(container.GetChild(i));
    }
    return points;
}

std::optional<ArenaScript::Points> ArenaScript::ChildrenIfPresent(const Ref<Transform>& container) {
    return container ? std::optional<Points>(ChildrenOf(*container)) : std::nullopt;
}

// An absent list and an empty one end the same way, with a log line and null, so callers must be
// ready for no point at all.
Transform* ArenaScript::Pick(const Points* points, std::string_view listName) {
    if (points == nullptr || points->empty()) {
        Log::Error("arena", "the map has no {}", listName);
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: 4 points give an index from 0 to 3.
    return (*points)[static_cast<size_t>(Random::Range(0, static_cast<int>(points->size())))].Get();
}

} // namespace ruckus
