#pragma once

#include "actors/FighterBrain.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {

class BaseScreen;
class ScreenManager;
class Text;

/// The main menu's offline entry: before an offline match the player picks its mode, its map,
/// how many computer fighters join it and how well they play, then starts it. The choice is
/// remembered until the game quits, so the next offline match offers it again.
class OfflineMatchPanel : public ComponentBase<OfflineMatchPanel> {
public:
    /// The modes offered offline, in the order the mode arrows step through them.
    static constexpr std::array<GameMode, 8> kModes{
        GameMode::TeamFight,    GameMode::PvPsandbox, GameMode::BattleRoyalePvP,  GameMode::BattleRoyaleTeams,
        GameMode::ShotgunsOnly, GameMode::BattleGrd,  GameMode::ZombieApocalypse, GameMode::Sandbox};

    /// What the player has chosen.
    struct Choice {
        GameMode mode = GameMode::TeamFight;
        /// None: the first map of the mode.
        std::optional<MapID> map;
        int fighters = -1;
        FighterDifficulty difficulty = FighterDifficulty::Normal;
    };

    Ref<Text> modeLabel;
    Ref<Text> mapLabel;
    Ref<Text> fightersLabel;
    Ref<Text> difficultyLabel;

    /// Starts an offline match of the mode in the map's scene, as the offline entry does.
    static void StartOfflineMatch(GameMode mode, MapID map);
    /// The choice of this run; a mode outside kModes reads as the first one.
    static Choice& Chosen();
    /// The maps the panel offers for the mode, in the catalogue's order.
    static std::vector<MapID> MapsFor(GameMode mode);
    /// The fighters a mode starts with until the player changes them: the default in fight
    /// modes, none elsewhere.
    static int DefaultFighters(GameMode mode);

    void Open();
    void Close();

    void NextMode() { StepMode(1); }
    void PreviousMode() { StepMode(-1); }
    void NextMap() { StepMap(1); }
    void PreviousMap() { StepMap(-1); }
    void MoreFighters() { StepFighters(1); }
    void FewerFighters() { StepFighters(-1); }
    void NextDifficulty() { StepDifficulty(1); }
    void PreviousDifficulty() { StepDifficulty(-1); }
    /// Starts the chosen match with the chosen fighters.
    void Play();
    /// Closes the panel for the screen of saved sandbox maps.
    void OpenSavedGames();
    /// Closes the panel for the screen of empty sandbox maps.
    void OpenSandboxMaps();

private:
    void OpenScreen(Ref<BaseScreen> ScreenManager::*screen);
    void StepMode(int step);
    void StepMap(int step);
    void StepFighters(int step);
    void StepDifficulty(int step);
    /// The chosen map, or the mode's first when none is chosen or it is not the mode's.
    static std::optional<MapID> MapOf(const Choice& choice);
    void Show() const;
};

} // namespace ruckus
