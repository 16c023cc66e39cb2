/*
 * Collects the mode, map, player count, title and password for a new room and asks the
 * MultiplayerController to create it. The mode goes through GameModeSelected, which stores it in
 * the shared gameType before CreateMapsList rebuilds the map buttons from it. The chosen map is
 * kept in the controller's selectedMapID, so it outlasts the buttons. CreateRoom returns nothing
 * here; a failure comes back through the events subscribed in Start, and ShowFailure then lowers
 * the loading indicator and shows the reason.
 */
#include "menus/GameTypeSelectScreen.h"

#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "menus/AvaibleRoomRowItem.h"
#include "menus/EnterPasswordPanel.h"
#include "menus/GameModeSelectionMenu.h"
#include "menus/MapItemButton.h"
#include "menus/ScreenManager.h"
#include "menus/ScreenParts.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/net/Protocol.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<GameTypeSelectScreen> type{
    "GameTypeSelectScreen",
    {Field("playersCountLabel", &GameTypeSelectScreen::playersCountLabel),
     Field("gameTitleInput", &GameTypeSelectScreen::gameTitleInput),
     Field("passwordInput", &GameTypeSelectScreen::passwordInput),
     Field("MapItemButtonPrefab", &GameTypeSelectScreen::MapItemButtonPrefab),
     Field("mapsContainer", &GameTypeSelectScreen::mapsContainer),
     Field("gameModeSelectionMenu", &GameTypeSelectScreen::gameModeSelectionMenu),
     Field("creationFailedPanel", &GameTypeSelectScreen::creationFailedPanel),
     Field("creationFailedReasonLbl", &GameTypeSelectScreen::creationFailedReasonLbl),
     Field("playersCount", &GameTypeSelectScreen::playersCount),
     Field("mapsPerRow", &GameTypeSelectScreen::mapsPerRow),
     Field("mapStep", &GameTypeSelectScreen::mapStep)},
    {Method("OnBackButtonClick", &GameTypeSelectScreen::OnBackButtonClick),
     Method("PlusUpPlayersCount", &GameTypeSelectScreen::PlusUpPlayersCount),
     Method("MinusUpPlayersCount", &GameTypeSelectScreen::MinusUpPlayersCount),
     Method("CreateGameBtnClick", &GameTypeSelectScreen::CreateGameBtnClick)}};

constexpr int kFirstGameNumber = 1;
constexpr int kGameNumberEnd = 9999;

void ShowLoadingIndicator(bool shown) {
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->ShowLoading(shown);
    }
}

/// The map flag a mode's list filters on; none for the modes that list every map.
auto FilterFor(GameMode mode) -> bool (*)(const Map&) {
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // returned here.
    switch (mode) {
    case GameMode::PvPsandbox:
        return [](const Map& map) { return map.PvPCompatible; };
    case GameMode::TeamFight:
        return [](const Map& map) { return map.teamFightCompatible; };
    case GameMode::BattleRoyalePvP:
        return [](const Map& map) { return map.BattleRoyale_PvPCompatible; };
    case GameMode::BattleRoyaleTeams:
        return [](const Map& map) { return map.BattleRoyale_TeamsCompatible; };
    case GameMode::BattleGrd:
        return [](const Map& map) { return map.BattleGrdCompatible; };
    case GameMode::RPGBattle:
        return [](const Map& map) { return map.RPGBattleCompatible; };
    case GameMode::BHop:
        return [](const Map& map) { return map.BHopCompatible; };
    case GameMode::Sandbox:
        return [](const Map& map) { return map.sandboxCompatible; };
    case GameMode::ZombieApocalypse:
        return [](const Map& map) { return map.zombieApocalypseCompatible; };
    case GameMode::ShotgunsOnly:
        return [](const Map& map) { return map.ShotgunsOnlyCompatible; };
    case GameMode::Survival:
        return [](const Map& map) { return map.survivalCompatible; };
    // Modes without a case land here, CaptureFlag among them, and MapsFor takes the null as no
    // filter. A newly added mode would list every map until it gets its own case.
    default:
        return nullptr;
    }
}

/// Modes whose list falls back to the free-for-all maps when no map has their own flag.
bool FallsBackToFreeForAll(GameMode mode) {
    return mode == GameMode::Sandbox || mode == GameMode::ZombieApocalypse ||
           mode == GameMode::ShotgunsOnly || mode == GameMode::Survival;
}

} // namespace

// The result points into the catalogue's Maps, so it is for immediate use and must not be kept
// across a change to that container. With no catalogue it is empty.
std::vector<const Map*> GameTypeSelectScreen::MapsFor(GameMode mode) {
    std::vector<const Map*> maps;
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return maps;
    }
    const auto collect = [&](bool (*filter)(const Map&)) {
        for (const Map& map : catalogue->Maps) {
            if (filter == nullptr || filter(map)) {
                maps.push_back(&map);
            }
        }
    };
    collect(FilterFor(mode));
    // The second pass runs only when the first found nothing, so flagged maps are never mixed with
    // the free-for-all ones. A mode outside the fallback, such as BHop, keeps its empty list.
    if (maps.empty() && FallsBackToFreeForAll(mode)) {
        collect(FilterFor(GameMode::PvPsandbox));
    }
    return maps;
}

std::string GameTypeSelectScreen::RoomName(const std::string& title) {
    const std::string name = AvaibleRoomRowItem::TitleText(title);
    // Tested after TitleText has processed the title, so a title it reduces to nothing also gets a
    // generated name such as Game42.
    if (name.empty()) {
        return "Game" + std::to_string(Random::Range(kFirstGameNumber, kGameNumberEnd));
    }
    // The limit counts bytes, not characters. A letter outside ASCII takes two to four bytes in
    // UTF-8, so such a title is cut after fewer letters.
    return Utf8::LeftBytes(name, wire::limit::Name.maxBytes);
}

void GameTypeSelectScreen::Start() {
    ShowPlayersCount();
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        // The three failures end the same way for the player, so they share one handler.
        // Subscribing in Start and not in OnShow keeps reopening the screen from adding the
        // handlers again.
        for (Event<>* failure :
             {&rooms->CreateRoomFailed, &rooms->ConnectionFailed, &rooms->ConnectionLost}) {
            failures.push_back(failure->Add([this] { ShowFailure(); }));
        }
    }
}

void GameTypeSelectScreen::OnShow() {
    BaseScreen::OnShow();
    if (creationFailedPanel) {
        creationFailedPanel->SetActive(false);
    }
    GameMode mode = GameMode::Sandbox;
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        // The flag works for one opening: it is cleared as soon as it is read, so the next plain
        // opening starts in Sandbox again.
        if (rooms->keepGameModeWhenOpeningCreateGameScreen) {
            mode = MultiplayerController::gameType();
            rooms->keepGameModeWhenOpeningCreateGameScreen = false;
        }
        // Creating needs the lobby; a connection lost since the room browser comes back here.
        rooms->ConnectToNetwork();
    }
    if (gameModeSelectionMenu) {
        gameModeSelectionMenu->OnGameModeSelected = [this](GameMode selected) { GameModeSelected(selected); };
    }
    // Called directly, so the mode is stored and the maps are built even when there is no
    // selection menu.
    GameModeSelected(mode);
    maxPlayersCount = 10;
    // The limit has to be set first because the clamp uses it. A count of 16 from the scene
    // becomes 10 and a count of 0 becomes 1.
    playersCount = std::clamp(playersCount, 1, maxPlayersCount);
    ShowPlayersCount();
}

void GameTypeSelectScreen::GameModeSelected(GameMode mode) {
    // Must come before CreateMapsList, which takes the mode from here and not as an argument.
    MultiplayerController::gameType() = mode;
    if (gameModeSelectionMenu) {
        gameModeSelectionMenu->ShowSelected(mode);
    }
    CreateMapsList();
}

void GameTypeSelectScreen::PlusUpPlayersCount() {
    // Together with the lower bound in MinusUpPlayersCount this keeps the count between 1 and
    // maxPlayersCount; at either end a further press changes nothing.
    playersCount = std::min(maxPlayersCount, playersCount + 1);
    ShowPlayersCount();
}

void GameTypeSelectScreen::MinusUpPlayersCount() {
    playersCount = std::max(1, playersCount - 1);
    ShowPlayersCount();
}

void GameTypeSelectScreen::ShowPlayersCount() const {
    if (playersCountLabel) {
        playersCountLabel->text = std::to_string(playersCount);
    }
}

void GameTypeSelectScreen::CreateGameBtnClick() {
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms == nullptr) {
        return;
    }
    // Raised before the request, so that a failure reported during CreateRoom still finds the
    // indicator up and lowers it.
    ShowLoadingIndicator(true);
    const std::string name = RoomName(gameTitleInput ? gameTitleInput->GetText() : std::string());
    // The password goes through the password panel's own bounding function, so the limit is
    // defined in one place. A missing field gives an empty password.
    const std::string roomPassword =
        passwordInput ? EnterPasswordPanel::BoundedPassword(passwordInput->GetText()) : std::string();
    rooms->CreateRoom(name, playersCount, roomPassword);
}

void GameTypeSelectScreen::ShowFailure() {
    // Comes before the isActive test, since the indicator belongs to the ScreenManager and must go
    // even if the player has left this screen.
    ShowLoadingIndicator(false);
    if (!isActive || !creationFailedPanel) {
        return;
    }
    if (creationFailedReasonLbl) {
        const MultiplayerController* rooms = MultiplayerController::instance();
        // The reason may come from the server, so its characters are shown as they are and not
        // read as markup.
        creationFailedReasonLbl->richText = false;
        creationFailedReasonLbl->text = rooms != nullptr ? rooms->failureReason : std::string();
    }
    creationFailedPanel->SetActive(true);
    // A second failure restarts the delay, so its reason gets the full time and is not hidden by
    // the first timer.
    CancelInvoke("hideCreationFailed");
    Invoke(
        "hideCreationFailed",
        [this] {
            // Checked again because the panel may have gone during the delay.
            if (creationFailedPanel) {
                creationFailedPanel->SetActive(false);
            }
        },
        kCreationFailedSeconds);
}

void GameTypeSelectScreen::CreateMapsList() {
    // The click subscriptions go first, so none is left listening to a button that is being
    // removed.
    mapClicks.clear();
    for (const Ref<MapItemButton>& item : mapItems) {
        if (item) {
            ScreenParts::RemoveRow(item->GetGameObject());
        }
    }
    mapItems.clear();
    MultiplayerController* rooms = MultiplayerController::instance();
    const std::vector<const Map*> maps = MapsFor(MultiplayerController::gameType());
    int slot = 0;
    for (const Map* map : maps) {
        AddMapButton(*map, slot++);
    }
    // Without a controller the buttons are still shown, but there is nowhere to store a default
    // choice.
    if (rooms == nullptr || mapItems.empty()) {
        return;
    }
    const bool anySelected =
        std::any_of(mapItems.begin(), mapItems.end(),
                    [](const Ref<MapItemButton>& item) { return item && item->IsSelected(); });
    // A map chosen under the previous mode stays selected if the new list has it. Otherwise the
    // first map is taken, so selectedMapID does not keep one that this mode does not list.
    if (!anySelected && mapItems.front()) {
        mapItems.front()->Select(true);
        // Buttons are added in the order of maps and all use the same template, so the first
        // button stands for the first map.
        rooms->selectedMapID = maps.front()->mapID;
    }
}

void GameTypeSelectScreen::AddMapButton(const Map& map, int slot) {
    const GameObject* prototype = MapItemButtonPrefab.Get();
    if (prototype == nullptr || !mapsContainer) {
        Log::Error("menus", "the create-game screen has no map button template or no container for it");
        return;
    }
    // At least 1, as it divides the slot. Maps fill a row before the next one begins: with 3 per
    // row, slot 7 is column 1, row 2.
    const int perRow = std::max(1, mapsPerRow);
    GameObject& object = ScreenParts::AddRow(
        *prototype, *mapsContainer,
        {mapStep.x * static_cast<float>(slot % perRow), mapStep.y * static_cast<float>(slot / perRow)});
    MapItemButton* button = object.GetComponent<MapItemButton>();
    if (button == nullptr) {
        Log::Error("menus", "the map button template has no MapItemButton");
        return;
    }
    button->SetIcon(map.icon);
    button->SetName(map.name);
    const MultiplayerController* rooms = MultiplayerController::instance();
    // The mark is restored from the stored choice, because the earlier buttons are gone.
    // CreateMapsList then looks at these marks to decide whether a default is needed.
    button->Select(rooms != nullptr && rooms->selectedMapID == map.mapID);
    mapItems.emplace_back(button);
    if (Button* tap = object.GetComponent<Button>()) {
        const MapID id = map.mapID;
        // The handler holds a Ref and a copied id instead of the references used here, so a tap
        // can check that the button still exists and needs nothing from the catalogue.
        mapClicks.push_back(tap->onClick.AddListener([this, item = Ref<MapItemButton>(button), id] {
            if (item) {
                SelectMap(*item, id);
            }
        }));
    }
}

void GameTypeSelectScreen::SelectMap(MapItemButton& button, MapID map) {
    for (const Ref<MapItemButton>& item : mapItems) {
        if (item) {
            item->Select(false);
        }
    }
    // Has to follow the loop: button is one of mapItems, so marking it earlier would be undone
    // there.
    button.Select(true);
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->selectedMapID = map;
    }
}

} // namespace ruckus
