/*
 * Ranks characters and lays out scoreboard rows without keeping any state. A table empties its
 * container with ClearRows, adds rows in ByFrags order and then calls StackRows, which follows
 * sibling order and passes over the cleared rows because they are inactive.
 */
#include "hud/PlayerRanking.h"

#include "character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ruckus {

std::vector<CharacterMotor*> PlayerRanking::ByFrags(const std::vector<Ref<CharacterMotor>>& list) {
    std::vector<CharacterMotor*> ranked;
    for (const Ref<CharacterMotor>& entry : list) {
        // The result holds plain pointers, so it is meant for use at once, not for keeping across
        // frames.
        if (CharacterMotor* character = entry.Get()) {
            ranked.push_back(character);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const CharacterMotor* a, const CharacterMotor* b) {
        return a->fragsCount > b->fragsCount;
    });
    return ranked;
}

int64_t PlayerRanking::TotalFrags(const std::vector<CharacterMotor*>& characters) {
    int64_t total = 0;
    for (const CharacterMotor* character : characters) {
        // Counts of 5, -2 and 3 total 8, not 6.
        total += std::max(character->fragsCount, 0);
    }
    return total;
}

void PlayerRanking::StackRows(const Transform& container, float spacing) {
    float top = 0.0f;
    for (int i = 0; i < container.ChildCount(); ++i) {
        const GameObject& row = container.GetChild(i)->GetGameObject();
        RectTransform* rect = row.GetComponent<RectTransform>();
        if (rect == nullptr || !row.ActiveSelf()) {
            continue;
        }
        // The row hangs from its top edge, whatever its own pivot.
        const float height = rect->GetRect().height;
        rect->anchorMin.y = 1.0f;
        rect->anchorMax.y = 1.0f;
        // The pivot lies height * (1 - pivot.y) below the row's top edge. Two rows 30 high with
        // pivot 0.5 and spacing 4 land at -15 and -49.
        rect->anchoredPosition.y = -top - height * (1.0f - rect->pivot.y);
        top += height + spacing;
    }
}

void PlayerRanking::ClearRows(const Transform& container) {
    for (int i = container.ChildCount() - 1; i >= 0; --i) {
        // Hidden at once: the rows go at the end of the frame, after new ones are stacked.
        GameObject& row = container.GetChild(i)->GetGameObject();
        row.SetActive(false);
        Object::Destroy(row);
    }
}

} // namespace ruckus
