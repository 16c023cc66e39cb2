/*
 * Writes the level into its label and sizes the experience bar from what DataModel holds at that
 * moment. Start subscribes to the experience event and draws once itself, since no event may come
 * for a while; later events run the same Refresh, which reads every value anew.
 */
#include "hud/PlayerLevelWidget.h"

#include "match/DataModel.h"
#include "match/StatisticsManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<PlayerLevelWidget> type{"PlayerLevelWidget",
                                            {Field("progressLine", &PlayerLevelWidget::progressLine),
                                             Field("playerLevelLabel", &PlayerLevelWidget::playerLevelLabel)},
                                            {Method("Refresh", &PlayerLevelWidget::Refresh)}};

} // namespace

void PlayerLevelWidget::Start() {
    expChanged = StatisticsManager::ExpChanged().Add([this] { Refresh(); });
    Refresh();
}

void PlayerLevelWidget::Refresh() {
    if (playerLevelLabel) {
        playerLevelLabel->text = std::to_string(DataModel::PlayerLevelIndex());
    }
    if (!progressLine) {
        return;
    }
    const Transform* parent = progressLine->GetTransform().Parent();
    const RectTransform* back =
        parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (back == nullptr) {
        return;
    }
    // The interface draws no masks, so the bar grows from the left rather than sliding in from
    // behind one.
    const float fraction = static_cast<float>(std::max(DataModel::PlayerExp(), 0)) /
                           static_cast<float>(std::max(DataModel::CurrentLevelMaxExp(), 1));
    // With 150 experience of 600 on a background 400 wide the fill becomes 100 wide. Experience
    // past the threshold stops at the full 400, and a threshold of 0 or less is taken as 1 to
    // avoid a division by zero.
    progressLine->sizeDelta.x = back->GetRect().width * std::clamp(fraction, 0.0f, 1.0f);
}

} // namespace ruckus
