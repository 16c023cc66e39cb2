/*
 * Fills the free-for-all result screen from the match controller's players and pays the local one.
 * Show ranks the characters, rebuilds the rows and, on reaching the local player's own row, goes
 * through PayLocalPlayer to the reward labels and the payment. The static helpers hold no state of
 * their own and take the template, labels or lock panel as arguments, so other tables can share
 * them.
 */
#include "hud/FinalTable.h"

#include "character/CharacterMotor.h"
#include "economy/AdsController.h"
#include "economy/MatchReward.h"
#include "economy/StorageController.h"
#include "hud/PlayerRanking.h"
#include "hud/TeamPlayerRowFinal.h"
#include "hud/WidgetValues.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

const ComponentType<FinalTable> type{
    "FinalTable",
    {Field("scrollContent", &FinalTable::scrollContent),
     Field("finalTableRowPrefab", &FinalTable::finalTableRowPrefab),
     Field("totalExpLabel", &FinalTable::totalExpLabel),
     Field("totalCoinsLabel", &FinalTable::totalCoinsLabel), Field("lockPanel", &FinalTable::lockPanel)},
    {Method("Show", &FinalTable::Show), Method("Hide", &FinalTable::Hide),
     Method("OnLoadMenu", &FinalTable::OnLoadMenu), Method("OnPlayAgain", &FinalTable::OnPlayAgain)}};

} // namespace

TeamPlayerRowFinal* FinalTable::AddRow(const TemplateRef& rowTemplate, Transform& container) {
    const GameObject* original = rowTemplate.Get();
    // The template is checked before it is copied, so an unsuitable one leaves no stray object
    // under the container.
    if (original == nullptr || original->GetComponent<TeamPlayerRowFinal>() == nullptr) {
        return nullptr;
    }
    GameObject& row = Object::Instantiate(*original, &container, false);
    row.GetTransform().SetLocalScale(Vector3::One);
    return row.GetComponent<TeamPlayerRowFinal>();
}

void FinalTable::ShowReward(const Ref<Text>& coinsLabel, const Ref<Text>& expLabel, int coins, int exp) {
    if (coinsLabel) {
        coinsLabel->text = fmt::format("+{}", coins);
    }
    if (expLabel) {
        expLabel->text = fmt::format("+{}", exp);
    }
}

void FinalTable::LockFor(Component& table, const Ref<GameObject>& lockPanel, float seconds) {
    WidgetValues::Show(lockPanel, true);
    // The callback runs after this call has returned, so it holds its own copy of lockPanel and
    // not the caller's reference.
    table.Invoke(
        "unlock",
        [lockPanel] {
            WidgetValues::Show(lockPanel, false);
            if (AdsController* ads = AdsController::instance()) {
                ads->ShowAdsOnGameFinished(0.0f);
            }
        },
        seconds);
}

void FinalTable::GoToMainMenu() {
    if (GameController* controller = GameController::instance()) {
        controller->GoToMainMenu();
    }
}

void FinalTable::PlayAgain() {
    if (GameController* controller = GameController::instance()) {
        controller->OnClickPlayAgain();
    }
}

void FinalTable::Show() {
    GetGameObject().SetActive(true);
    // The table is shown and locked before the checks below, so without a controller or a
    // container it still opens and unlocks, only without rows or reward.
    LockFor(*this, lockPanel, LockSeconds);
    const GameController* controller = GameController::instance();
    if (controller == nullptr || !scrollContent) {
        return;
    }
    const std::vector<CharacterMotor*> ranked = PlayerRanking::ByFrags(controller->Players);
    // The total has to be known before the loop, because the local player's share is worked out
    // from the kills of the whole ranking.
    const int64_t totalFrags = PlayerRanking::TotalFrags(ranked);
    const int players = static_cast<int>(ranked.size());
    // Rows left from an earlier showing go first, or the players would be listed twice.
    PlayerRanking::ClearRows(*scrollContent);
    for (size_t i = 0; i < ranked.size(); ++i) {
        const CharacterMotor& character = *ranked[i];
        TeamPlayerRowFinal* row = AddRow(finalTableRowPrefab, *scrollContent);
        if (row == nullptr) {
            continue;
        }
        row->Fill(character);
        // The local player's own character, listed once, is paid once.
        if (&character == controller->OurPlayer.Get()) {
            row->Highlight();
            PayLocalPlayer(character, totalFrags, players, i == 0);
        }
    }
    PlayerRanking::StackRows(*scrollContent);
}

void FinalTable::PayLocalPlayer(const CharacterMotor& character, int64_t totalFrags, int players,
                                bool first) const {
    // One figure serves as both coins and experience, so the two labels show the same number.
    const int reward = MatchReward::FragShare(character.fragsCount, totalFrags, players);
    // The win is counted for rank 0 of the kill ranking, whatever the size of the reward.
    if (first) {
        if (const StorageController* storage = StorageController::instance()) {
            storage->IncreaseWinsCount();
        }
    }
    ShowReward(totalCoinsLabel, totalExpLabel, reward, reward);
    MatchReward::Pay(reward, reward);
}

void FinalTable::Hide() {
    GetGameObject().SetActive(false);
}

void FinalTable::OnLoadMenu() {
    // Loads the scene directly, unlike GoToMainMenu, which asks the match controller and does
    // nothing without one.
    SceneManager::LoadScene("MainMenu");
}

void FinalTable::OnPlayAgain() {
    WidgetValues::Show(lockPanel, false);
    PlayAgain();
}

} // namespace ruckus
