#pragma once

#include "shared/GameEnums.h"

#include <string>
#include <vector>

namespace ruckus {

/// One playable map of the catalogue; its id's name is also its scene's name.
struct Map {
    MapID mapID = MapID::Dust;
    /// Label in the map lists.
    std::string name;
    std::string icon;
    /// Sort key; higher first.
    int order = 0;
    bool isZombie = false;
    bool PvPCompatible = false;
    bool teamFightCompatible = false;
    bool captureFlagCompatible = false;
    bool BattleRoyale_PvPCompatible = false;
    bool BattleRoyale_TeamsCompatible = false;
    bool BattleGrdCompatible = false;
    bool RPGBattleCompatible = false;
    bool BHopCompatible = false;
    bool ShotgunsOnlyCompatible = false;
    bool sandboxCompatible = false;
    bool zombieApocalypseCompatible = false;
    bool survivalCompatible = false;
    /// Modes that list this map explicitly.
    std::vector<GameMode> compModes;
};

} // namespace ruckus
