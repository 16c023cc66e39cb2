/*
 * Pairs characters with their lines in one list and mirrors that list as ordered rows under
 * listContainer. Awake subscribes to the join, leave and score events, then feeds the characters
 * already in the match through the same join handler. Each change to the list or a score ends in
 * Sort, which orders the entries, gives the row objects the same order and has them stacked again.
 */
#include "hud/DeathMatchPanel.h"

#include "character/CharacterMotor.h"
#include "hud/PlayerDeathmatchListItem.h"
#include "hud/PlayerRanking.h"
#include "hud/WidgetValues.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<DeathMatchPanel> type{"DeathMatchPanel",
                                          {Field("listItemPrefab", &DeathMatchPanel::listItemPrefab),
                                           Field("listContainer", &DeathMatchPanel::listContainer)}};

void ShowScore(const PlayerDeathmatchListItem& item, const CharacterMotor& player) {
    WidgetValues::SetNumber(item.score, player.playerInfo.score);
}

// Colours the Image on the object directly above the name label. A template whose label has no
// parent, or whose parent has no Image, is left as it is.
void Highlight(const PlayerDeathmatchListItem& item) {
    const Transform* parent = item.playerName ? item.playerName->GetTransform().Parent() : nullptr;
    if (Image* back = parent != nullptr ? parent->GetGameObject().GetComponent<Image>() : nullptr) {
        back->color = item.highlightColor;
    }
}

} // namespace

void DeathMatchPanel::Awake() {
    playerJoined =
        GameController::PlayerJoined().Add([this](CharacterMotor& player) { OnPlayerJoined(player); });
    playerDisconnected = GameController::PlayerDisconnected().Add(
        [this](CharacterMotor& player) { OnPlayerDisconnected(player); });
    scoreChanged =
        CharacterMotor::ScoreChanged().Add([this](CharacterMotor& player) { OnScoreChanged(player); });
    // A panel first shown during a match also lists the players who came before.
    if (const GameController* controller = GameController::instance()) {
        for (const Ref<CharacterMotor>& entry : controller->Players) {
            if (CharacterMotor* player = entry.Get()) {
                OnPlayerJoined(*player);
            }
        }
    }
}

void DeathMatchPanel::OnPlayerJoined(CharacterMotor& player) {
    const GameObject* original = listItemPrefab.Get();
    // Compares addresses, so a character met both in the Awake loop and through the join event
    // still gets one line.
    const bool listed = std::any_of(list.begin(), list.end(), [&player](const PlayerItem& entry) {
        return entry.player.Get() == &player;
    });
    if (original == nullptr || !listContainer || listed) {
        return;
    }
    GameObject& line = Object::Instantiate(*original, listContainer.Get(), false);
    line.GetTransform().SetLocalScale(Vector3::One);
    auto* item = line.GetComponent<PlayerDeathmatchListItem>();
    if (item == nullptr) {
        Object::Destroy(line);
        return;
    }
    if (player.IsMine()) {
        Highlight(*item);
    }
    // The entry has to be in the list before Sort runs, since Sort places only the rows it finds
    // there.
    list.push_back({Ref<CharacterMotor>(player), Ref<PlayerDeathmatchListItem>(item)});
    WidgetValues::SetText(item->playerName, player.playerInfo.name);
    ShowScore(*item, player);
    Sort();
}

void DeathMatchPanel::OnPlayerDisconnected(CharacterMotor& player) {
    std::erase_if(list, [&player](const PlayerItem& entry) {
        // Entries whose character no longer exists go too, so a departure also clears out any
        // stale lines.
        const bool gone = !entry.player || entry.player.Get() == &player;
        if (gone && entry.item) {
            // Hiding the row takes it off the screen at once, whenever the destruction itself
            // takes effect.
            entry.item->GetGameObject().SetActive(false);
            Object::Destroy(entry.item->GetGameObject());
        }
        return gone;
    });
    Sort();
}

void DeathMatchPanel::OnScoreChanged(CharacterMotor& player) {
    for (const PlayerItem& entry : list) {
        if (entry.player.Get() == &player && entry.item) {
            ShowScore(*entry.item, player);
        }
    }
    Sort();
}

void DeathMatchPanel::Sort() {
    // Players with equal scores keep their present order, so ties do not make rows swap places:
    // scores 3, 5, 3 become 5, then the two 3s as they stood. A missing character counts as 0.
    std::stable_sort(list.begin(), list.end(), [](const PlayerItem& a, const PlayerItem& b) {
        const int scoreA = a.player ? a.player->playerInfo.score : 0;
        const int scoreB = b.player ? b.player->playerInfo.score : 0;
        return scoreA > scoreB;
    });
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].item) {
            // Indices are given out from 0 upwards, so each row lands behind those already placed
            // and later moves do not disturb them.
            list[i].item->GetTransform().SetSiblingIndex(static_cast<int>(i));
        }
    }
    if (listContainer) {
        PlayerRanking::StackRows(*listContainer);
    }
}

} // namespace ruckus
