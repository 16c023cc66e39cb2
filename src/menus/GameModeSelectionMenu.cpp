/*
 * Passes each mode button's press through Select to the one OnGameModeSelected callback. A press
 * does not move the mark: the owner keeps the choice and calls ShowSelected to show it.
 */
#include "menus/GameModeSelectionMenu.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ruckus {

namespace {

const ComponentType<GameModeSelectionMenu> type{
    "GameModeSelectionMenu",
    {Field("modeButtons", &GameModeSelectionMenu::modeButtons)},
    {Method("DeathmatchSelected", &GameModeSelectionMenu::DeathmatchSelected),
     Method("TeamfightSelected", &GameModeSelectionMenu::TeamfightSelected),
     Method("BattleRoyalePvPSelected", &GameModeSelectionMenu::BattleRoyalePvPSelected),
     Method("BattleRoyaleTeamsSelected", &GameModeSelectionMenu::BattleRoyaleTeamsSelected),
     Method("BattleGrdSelected", &GameModeSelectionMenu::BattleGrdSelected),
     Method("RPGBattleSelected", &GameModeSelectionMenu::RPGBattleSelected),
     Method("BHopSelected", &GameModeSelectionMenu::BHopSelected),
     Method("SandBoxSelected", &GameModeSelectionMenu::SandBoxSelected),
     Method("ShotgunsOnlySelected", &GameModeSelectionMenu::ShotgunsOnlySelected),
     Method("ZombieApocalypseSelected", &GameModeSelectionMenu::ZombieApocalypseSelected),
     Method("SurvivalSelected", &GameModeSelectionMenu::SurvivalSelected)}};

} // namespace

void GameModeSelectionMenu::Select(GameMode mode) const {
    // Calling an empty std::function throws, so a press before the owner has set the callback is
    // ignored.
    if (OnGameModeSelected) {
        OnGameModeSelected(mode);
    }
}

void GameModeSelectionMenu::ShowSelected(GameMode mode) const {
    // The two lists are matched by index and the loop ends with the shorter one, so a scene with
    // fewer buttons than modes is accepted. An empty entry is skipped without shifting the modes
    // of the buttons after it.
    for (size_t index = 0; index < modeButtons.size() && index < kModes.size(); ++index) {
        if (!modeButtons[index]) {
            continue;
        }
        if (Transform* mark = modeButtons[index]->GetTransform().Find("Selected")) {
            mark->GetGameObject().SetActive(kModes[index] == mode);
        }
    }
}

} // namespace ruckus
