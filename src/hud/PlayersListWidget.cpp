/*
 * Rebuilds the whole player list each time it is opened. ShowPlayersList picks the sections for
 * the game mode, clears all the containers, adds a row per ranked character with the name and id
 * that ListName works out, and stacks the rows last. Nothing here refreshes an open list, so
 * scores stay as they were when it was shown.
 */
#include "hud/PlayersListWidget.h"

#include "character/CharacterMotor.h"
#include "hud/PlayerRanking.h"
#include "hud/PlayersRowItem.h"
#include "hud/WidgetValues.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<PlayersListWidget> type{
    "PlayersListWidget",
    {Field("totalListContainer", &PlayersListWidget::totalListContainer),
     Field("myteamListContainer", &PlayersListWidget::myteamListContainer),
     Field("enemyListContainer", &PlayersListWidget::enemyListContainer),
     Field("playerListRowItem", &PlayersListWidget::playerListRowItem)},
    {Method("ShowPlayersList", &PlayersListWidget::ShowPlayersList),
     Method("Close", &PlayersListWidget::Close)}};

} // namespace

// Splits a leading "[id]" off the name. For "[12345678] Bob" with uid "0" the result is name
// "Bob", short id "123456" and uid "12345678"; with uid "987654321" the name is still "Bob", but
// the short id is "987654" and the uid stays.
PlayersListWidget::ListedName PlayersListWidget::ListName(std::string_view rawName, std::string_view uid) {
    ListedName listed{std::string(rawName), Utf8::Left(uid, ShortIdLength), std::string(uid)};
    const std::string trimmed = Utf8::TrimStart(rawName);
    const size_t close = trimmed.find(']');
    // The bracket must hold at least one character: in "[]" close is 1, so the name is returned as
    // it came, leading spaces included.
    if (trimmed.empty() || trimmed.front() != '[' || close == std::string::npos || close < 2) {
        return listed;
    }
    const std::string bracketId = trimmed.substr(1, close - 1);
    listed.name = Utf8::TrimStart(std::string_view(trimmed).substr(close + 1));
    if (listed.shortId.empty() || listed.shortId == "0") {
        listed.shortId = Utf8::Left(bracketId, ShortIdLength);
    }
    // Only "0" is replaced here. An empty uid stays empty, although its short id has been taken
    // from the bracket.
    if (uid == "0") {
        listed.uid = bracketId;
    }
    return listed;
}

void PlayersListWidget::ShowSection(const Ref<Transform>& container, bool show) const {
    // A section is the container's grandparent (the container sits in a scroll view).
    const Transform* parent = container ? container->Parent() : nullptr;
    // Either ancestor may be absent, in which case there is no section to switch.
    const Transform* section = parent != nullptr ? parent->Parent() : nullptr;
    if (section != nullptr) {
        section->GetGameObject().SetActive(show);
    }
}

void PlayersListWidget::ShowPlayersList() {
    const bool teams = MultiplayerController::gameType() == GameMode::TeamFight;
    ShowSection(totalListContainer, !teams);
    ShowSection(myteamListContainer, teams);
    ShowSection(enemyListContainer, teams);
    GetGameObject().SetActive(true);

    // All three containers are emptied, also those of the hidden sections, so no rows from another
    // game mode remain. This comes before the early return below: without a controller or a
    // template the list opens empty.
    rows.clear();
    for (const Ref<Transform>* container : {&totalListContainer, &myteamListContainer, &enemyListContainer}) {
        if (*container) {
            PlayerRanking::ClearRows(**container);
        }
    }
    const GameController* controller = GameController::instance();
    const GameObject* original = playerListRowItem.Get();
    if (controller == nullptr || original == nullptr) {
        return;
    }
    for (const CharacterMotor* character : PlayerRanking::ByFrags(controller->AllPlayersNotDublicated())) {
        Transform* container = !teams                               ? totalListContainer.Get()
                               : character->myTeam == TeamID::TeamA ? myteamListContainer.Get()
                                                                    : enemyListContainer.Get();
        if (container == nullptr) {
            continue;
        }
        // Rows are created in ranking order, and that sibling order is what StackRows later turns
        // into positions.
        GameObject& object = Object::Instantiate(*original, container, false);
        object.GetTransform().SetLocalScale(Vector3::One);
        PlayersRowItem* row = object.GetComponent<PlayersRowItem>();
        if (row == nullptr) {
            // A template without the row component would leave an unfilled object in the list, so
            // the copy is removed again.
            Object::Destroy(object);
            continue;
        }
        const ListedName listed = ListName(character->playerInfo.name, character->playerInfo.uid);
        WidgetValues::SetText(row->playerName, listed.name);
        WidgetValues::SetText(row->playerId, listed.shortId);
        WidgetValues::SetText(row->score, std::to_string(character->playerInfo.score));
        if (character->IsMine()) {
            if (Image* back = row->GetComponent<Image>()) {
                back->color = row->highlightColor;
            }
        }
        rows.emplace_back(row);
    }
    // Stacking waits until all rows exist. The old rows may still be children until the end of the
    // frame, but they are inactive and take no space.
    for (const Ref<Transform>* container : {&totalListContainer, &myteamListContainer, &enemyListContainer}) {
        if (*container) {
            PlayerRanking::StackRows(**container);
        }
    }
}

void PlayersListWidget::Close() {
    GetGameObject().SetActive(false);
}

} // namespace ruckus
