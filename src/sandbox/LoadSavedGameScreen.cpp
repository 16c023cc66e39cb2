/*
 * Lists the saved sandbox maps as rows of buttons and starts the chosen one. Each time the screen
 * shows, and after each deletion, BuildList throws the old rows away and makes new ones from the
 * current titles. LoadGame reads the save, leaves its contents in the shared game configuration,
 * and then starts the map either through the room server or offline.
 */
#include "sandbox/LoadSavedGameScreen.h"

#include "localization/LocalizatioManager.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/OfflineMatchPanel.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sandbox/GameSavingManager.h"
#include "shared/EnumNames.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "saved games";

const ComponentType<LoadSavedGameScreen> type{
    "LoadSavedGameScreen",
    {Field("rowTemplate", &LoadSavedGameScreen::rowTemplate),
     Field("container", &LoadSavedGameScreen::container),
     Field("messageLabel", &LoadSavedGameScreen::messageLabel),
     Field("rowStep", &LoadSavedGameScreen::rowStep)},
    {Method("OnBackButtonClick", &LoadSavedGameScreen::OnBackButtonClick),
     Method("MoveToPreviousScreen", &LoadSavedGameScreen::MoveToPreviousScreen)}};

void ShowLoading(bool show) {
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->ShowLoading(show);
    }
}

/// Connected to the room server, a saved map opens a room of its own there; otherwise it is
/// played alone.
bool InServerLobby() {
    return !Network::OfflineMode() && Network::Client().State() == ClientState::JoinedLobby;
}

} // namespace

void LoadSavedGameScreen::OnShow() {
    BaseScreen::OnShow();
    BuildList();
}

void LoadSavedGameScreen::ShowMessage(const std::string& key) const {
    if (messageLabel) {
        // An empty key clears the label, which is how BuildList removes an earlier message.
        messageLabel->text = key.empty() ? std::string() : LocalizatioManager::GetStringByKey(key);
    }
}

void LoadSavedGameScreen::BuildList() {
    // The click subscriptions belong to the old rows, so they are dropped together with them.
    clicks.clear();
    for (const Ref<GameObject>& row : rows) {
        if (row) {
            Object::Destroy(row.Get());
        }
    }
    rows.clear();
    const std::vector<std::string> titles = GameSavingManager::GetSavedGamesList();
    // The message is settled before the template check, so an empty list is still announced on a
    // screen that cannot build rows.
    ShowMessage(titles.empty() ? "sb_no_saved_games" : "");
    if (!rowTemplate || !container) {
        Log::Warning(Tag, "the saved-games screen has no row template or container");
        return;
    }
    for (const std::string& title : titles) {
        GameObject& row = Object::Instantiate(*rowTemplate, &container->GetTransform());
        row.SetActive(true);
        if (auto* rect = row.GetComponent<RectTransform>()) {
            // The row is added to the list only at the end of the pass, so the size is still its
            // index: with a step of 84, rows stand at 0, -84 and -168.
            rect->anchoredPosition = {0.0f, -rowStep * static_cast<float>(rows.size())};
        }
        Transform& rowTransform = row.GetTransform();
        if (Text* label =
                rowTransform.ChildCount() > 0 ? rowTransform.GetChild(0)->GetComponent<Text>() : nullptr) {
            // Shown exactly as typed: the title is never read as markup.
            label->richText = false;
            label->text = title;
        }
        if (Button* remove =
                rowTransform.ChildCount() > 1 ? rowTransform.GetChild(1)->GetComponent<Button>() : nullptr) {
            clicks.push_back(remove->onClick.AddListener([this, title] {
                GameSavingManager::RemoveGame(title);
                BuildList();
            }));
        }
        if (Button* load = row.GetComponent<Button>()) {
            // The title is captured by value, because the list of titles is gone by the time
            // anyone clicks.
            clicks.push_back(load->onClick.AddListener([this, title] { LoadGame(title); }));
        }
        rows.emplace_back(&row);
    }
    if (auto* rect = container.Get()) {
        // The container grows to fit its rows; three rows at a step of 84 make it 252 high.
        rect->sizeDelta.y = rowStep * static_cast<float>(rows.size());
    }
}

bool LoadSavedGameScreen::LoadGame(const std::string& title) {
    ShowLoading(true);
    const std::optional<SavedGameInfo> info = GameSavingManager::GetSavedGame(title);
    // An unreadable save and a scene name that matches no map both leave this empty, so one check
    // covers both.
    const std::optional<MapID> map = info ? EnumFromAnyCase<MapID>(info->sceneName) : std::nullopt;
    if (!map) {
        Log::Warning(Tag, "'{}' cannot be played: its text is no saved map or names no map", title);
        // Only a failure takes the loading display down here; on success it stays up while the map
        // starts.
        ShowLoading(false);
        ShowMessage("sb_load_failed");
        return false;
    }
    // The save must be in the configuration before either branch below starts the map.
    GameController::gameConfigData().savedGame = {title, info->sceneName, info->items, info->skippedRecords};
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms != nullptr && InServerLobby()) {
        rooms->selectedMapID = *map;
        rooms->newGameRoomName = title;
        // The mode, map and room name are set first because the room is created from the selected
        // parameters.
        MultiplayerController::gameType() = GameMode::Sandbox;
        rooms->CreateRoomWithSelectedParams(rooms->MAX_PLAYER_COUNT);
    } else {
        OfflineMatchPanel::StartOfflineMatch(GameMode::Sandbox, *map);
    }
    return true;
}

} // namespace ruckus
