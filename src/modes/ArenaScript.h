#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <optional>
#include <vector>

namespace ruckus {

/// The map's description for the match logic: its spawn points (the children of container
/// objects, in child order), the hidden point for paused characters, and the sandbox limits.
class ArenaScript : public ComponentBase<ArenaScript> {
public:
    using Points = std::vector<Ref<Transform>>;

    /// The arena of the current map scene, or none.
    static ArenaScript* instance();

    Ref<Transform> RespawnPointsContainer;
    Ref<Transform> TeamAPointsContainer;
    Ref<Transform> TeamBPointsContainer;
    Ref<Transform> BattleRoyalePvPLobbyPointsContainer;
    Ref<Transform> BattleRoyaleTeamALobbyPointsContainer;
    Ref<Transform> BattleRoyaleTeamBLobbyPointsContainer;
    Ref<Transform> ZombieRespawnPointsContainer;
    Ref<Transform> BonusPointsContainer;

    // Filled on creation; the optional arrays stay absent when their container is.
    Points RespawnPoints;
    Points TeanARespawnPoints;
    Points TeanBRespawnPoints;
    std::optional<Points> BattleRoyalePvPLobbyPoints;
    std::optional<Points> BattleRoyaleTeamALobbyPoints;
    std::optional<Points> BattleRoyaleTeamBLobbyPoints;
    std::optional<Points> ZombieSpawnPoints;

    Ref<Transform> HiddenPoint;
    int maxInvObjectsCount = 100;
    int maxVehiclesCount = 10;
    bool isNavMeshArena = false;
    /// Empty means every category.
    std::vector<InventoryCategoryType> allowedInvCategories;

    void Awake() override;
    void OnDestroy() override;

    // Each returns a uniformly random point of its list; none (with a log line) when the map has none.
    Transform* GetRandomRespawnPoint() const;
    /// Team A's points for TeamA; team B's for any other team, none included.
    Transform* GetTeamRespawnPoint(TeamID team) const;
    Transform* GetBattleRoyalePvPLobbyPoint() const;
    Transform* GetBattleRoyaleTeamsLobbyPoint(TeamID team) const;
    Transform* GetHiddedRespawnPoint() const;
    bool IsCategoryAllowed(InventoryCategoryType ctg) const;

private:
    static Points ChildrenOf(const Transform& container);
    static std::optional<Points> ChildrenIfPresent(const Ref<Transform>& container);
    static Transform* Pick(const Points* points, std::string_view listName);
};

} // namespace ruckus
