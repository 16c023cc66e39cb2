#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <array>
#include <functional>
#include <vector>

namespace ruckus {

/// The mode buttons of the create-game screen: each calls OnGameModeSelected with its mode.
/// CaptureFlag and ZombieSurvival are not offered.
class GameModeSelectionMenu : public ComponentBase<GameModeSelectionMenu> {
public:
    /// The offered modes, in the order of `modeButtons`.
    static constexpr std::array<GameMode, 11> kModes{GameMode::PvPsandbox,
                                                     GameMode::TeamFight,
                                                     GameMode::BattleRoyalePvP,
                                                     GameMode::BattleRoyaleTeams,
                                                     GameMode::BattleGrd,
                                                     GameMode::RPGBattle,
                                                     GameMode::BHop,
                                                     GameMode::Sandbox,
                                                     GameMode::ShotgunsOnly,
                                                     GameMode::ZombieApocalypse,
                                                     GameMode::Survival};

    std::function<void(GameMode)> OnGameModeSelected;
    /// One button per mode of kModes, in that order; each shows its child "Selected" while its
    /// mode is the chosen one.
    std::vector<Ref<GameObject>> modeButtons;

    void DeathmatchSelected() { Select(GameMode::PvPsandbox); }
    void TeamfightSelected() { Select(GameMode::TeamFight); }
    void BattleRoyalePvPSelected() { Select(GameMode::BattleRoyalePvP); }
    void BattleRoyaleTeamsSelected() { Select(GameMode::BattleRoyaleTeams); }
    void BattleGrdSelected() { Select(GameMode::BattleGrd); }
    void RPGBattleSelected() { Select(GameMode::RPGBattle); }
    void BHopSelected() { Select(GameMode::BHop); }
    void SandBoxSelected() { Select(GameMode::Sandbox); }
    void ShotgunsOnlySelected() { Select(GameMode::ShotgunsOnly); }
    void ZombieApocalypseSelected() { Select(GameMode::ZombieApocalypse); }
    void SurvivalSelected() { Select(GameMode::Survival); }

    /// Marks the button of the chosen mode.
    void ShowSelected(GameMode mode) const;

private:
    void Select(GameMode mode) const;
};

} // namespace ruckus
