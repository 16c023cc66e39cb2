/*
 * Listens from Awake on for the end of a battle royale, writes the winner's name and schedules the
 * return to the main menu. Making the table visible is a separate call, ShowTable, which the
 * finish handler does not make.
 */
#include "hud/BattleRoyalePvPFinalTable.h"

#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<BattleRoyalePvPFinalTable> type{
    "BattleRoyalePvPFinalTable",
    {Field("winnerNameText", &BattleRoyalePvPFinalTable::winnerNameText)},
    {Method("ShowTable", &BattleRoyalePvPFinalTable::ShowTable)}};

} // namespace

void BattleRoyalePvPFinalTable::Awake() {
    battleRoyaleFinished = GameController::BattleRoyaleFinished().Add(
        [this](const std::string& winnerName) { OnBattleRoyaleFinished(winnerName); });
}

void BattleRoyalePvPFinalTable::ShowTable() {
    GetGameObject().SetActive(true);
}

void BattleRoyalePvPFinalTable::OnBattleRoyaleFinished(const std::string& winnerName) {
    if (winnerNameText) {
        winnerNameText->text = winnerName.empty() ? "Nobody O_o" : winnerName;
    }
    Invoke(
        "menu",
        [] {
            // The controller is looked up when the delay ends, not captured beforehand, because it
            // may be gone by then.
            if (GameController* controller = GameController::instance()) {
                controller->GoToMainMenu();
            }
        },
        MenuDelay);
}

} // namespace ruckus
