/*
 * Ties the room browser's buttons and the MultiplayerController's events to panels and requests.
 * Awake registers the screen and subscribes; events can then arrive while another screen is
 * showing, so the handlers that change this screen's panels test isActive first. OnShow resets the
 * windows, asks for a connection and builds the list, after which OnRoomListUpdated and Update
 * share listPending and prevUpdTime to limit rebuilds. Joining and creating return no result: they
 * raise LoadingPanel, and a failure event lowers it. The text of a failure is read from the
 * controller's failureReason, which must be set before ShowConnectionProblem runs.
 */
#include "menus/GameConnectionScreen.h"

#include "localization/LocalizatioManager.h"
#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "menus/AvaibleRoomRowItem.h"
#include "menus/EnterPasswordPanel.h"
#include "menus/ScreenManager.h"
#include "menus/ScreenParts.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/Network.h"
#include "platform/render/Camera.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

struct GameConnectionScreenStatics {
    Ref<GameConnectionScreen> instance;
};

GameConnectionScreenStatics& Statics() {
    return EngineLocal<GameConnectionScreenStatics>();
}

// Each string is given separately from its member pointer, so renaming a member leaves its key as
// it was. Data that refers to a key keeps matching only while the string stays the same.
// PagingNextBtn is the one method here that takes an argument, the page step.
const ComponentType<GameConnectionScreen> type{
    "GameConnectionScreen",
    {Field("connectionDebugLog", &GameConnectionScreen::connectionDebugLog),
     Field("RoomRowPrefab", &GameConnectionScreen::RoomRowPrefab),
     Field("avaiableRoomsScrollContent", &GameConnectionScreen::avaiableRoomsScrollContent),
     Field("newDeathMatchGameNameInput", &GameConnectionScreen::newDeathMatchGameNameInput),
     Field("newTFGameNameInput", &GameConnectionScreen::newTFGameNameInput),
     Field("NewDeathmatchGamePanel", &GameConnectionScreen::NewDeathmatchGamePanel),
     Field("NewTeamFightGamePanel", &GameConnectionScreen::NewTeamFightGamePanel),
     Field("LoadingPanel", &GameConnectionScreen::LoadingPanel),
     Field("NewGameCreationFailedPanel", &GameConnectionScreen::NewGameCreationFailedPanel),
     Field("FailedToJoinRoomWindow", &GameConnectionScreen::FailedToJoinRoomWindow),
     Field("failedToJoinReasonLbl", &GameConnectionScreen::failedToJoinReasonLbl),
     Field("connectionFailedPanel", &GameConnectionScreen::connectionFailedPanel),
     Field("connectionFailedTitleLbl", &GameConnectionScreen::connectionFailedTitleLbl),
     Field("connectionFailedReasonLbl", &GameConnectionScreen::connectionFailedReasonLbl),
     Field("noRoomsLabel", &GameConnectionScreen::noRoomsLabel),
     Field("CameraPosForThisScreen", &GameConnectionScreen::CameraPosForThisScreen),
     Field("roomsPageIndexLbl", &GameConnectionScreen::roomsPageIndexLbl),
     Field("maxRoomsCountLbl", &GameConnectionScreen::maxRoomsCountLbl),
     Field("roomPasswordWindow", &GameConnectionScreen::roomPasswordWindow),
     Field("listLength", &GameConnectionScreen::listLength),
     Field("rowsPerColumn", &GameConnectionScreen::rowsPerColumn),
     Field("rowStep", &GameConnectionScreen::rowStep)},
    {Method("OnBackButtonClick", &GameConnectionScreen::OnBackButtonClick),
     Method("PagingNextBtn", &GameConnectionScreen::PagingNextBtn),
     Method("OnRefreshBtn", &GameConnectionScreen::OnRefreshBtn),
     Method("OnJoinRandomBtn", &GameConnectionScreen::OnJoinRandomBtn),
     Method("OnCreateNewGameBtn", &GameConnectionScreen::OnCreateNewGameBtn),
     Method("OnCreateZombieApocalypseGameBtn", &GameConnectionScreen::OnCreateZombieApocalypseGameBtn),
     Method("OnLoadSavedGameBtn", &GameConnectionScreen::OnLoadSavedGameBtn),
     Method("CreateNewGame", &GameConnectionScreen::CreateNewGame),
     Method("CancelNewGameCreation", &GameConnectionScreen::CancelNewGameCreation),
     Method("SetNewGamePlayerTeamID_A", &GameConnectionScreen::SetNewGamePlayerTeamID_A),
     Method("SetNewGamePlayerTeamID_B", &GameConnectionScreen::SetNewGamePlayerTeamID_B),
     Method("OnNewGameCreationFailed", &GameConnectionScreen::OnNewGameCreationFailed),
     Method("OnCancelConnectingBtn", &GameConnectionScreen::OnCancelConnectingBtn),
     Method("OnRetryConnectBtn", &GameConnectionScreen::OnRetryConnectBtn)}};

// This is the ScreenManager's indicator, separate from this screen's own LoadingPanel.
// OnJoinRoomFailed and OnCancelConnectingBtn lower both, so neither is left over the result.
void ShowLoadingIndicator(bool shown) {
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->ShowLoading(shown);
    }
}

// Taking a pointer to member lets a caller name a screen before it is known whether a manager
// exists. The field is read only after the manager is checked, and with no manager or no such
// screen the call does nothing.
void ShowScreen(Ref<BaseScreen> ScreenManager::*screen) {
    ScreenManager* screens = ScreenManager::instance();
    if (screens != nullptr && (screens->*screen)) {
        screens->ShowScreen(*(screens->*screen));
    }
}

} // namespace

GameConnectionScreen* GameConnectionScreen::instance() {
    return Statics().instance.Get();
}

// The handlers capture this, so no subscription may outlive the screen; that is why each is kept
// in subscriptions, which OnDestroy clears.
void GameConnectionScreen::Awake() {
    Statics().instance = Ref<GameConnectionScreen>(this);
    subscriptions.push_back(MultiplayerController::JoinedToLobby().Add([this] { OnJoinedLobby(); }));
    subscriptions.push_back(
        MultiplayerController::LogPrinted().Add([this](const std::string& text) { PrintLog(text); }));
    // Unlike the two static events above, these belong to the controller object, so it has to
    // exist before this Awake for its failures to reach the screen.
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        subscriptions.push_back(rooms->RoomListUpdated.Add([this] { OnRoomListUpdated(); }));
        subscriptions.push_back(rooms->ConnectionFailed.Add([this] { OnConnectionFailed(); }));
        subscriptions.push_back(rooms->ConnectionLost.Add([this] { OnConnectionLost(); }));
        subscriptions.push_back(rooms->JoinRoomFailed.Add([this] { OnJoinRoomFailed(); }));
        subscriptions.push_back(rooms->CreateRoomFailed.Add([this] {
            // The test sits here because OnNewGameCreationFailed is also registered as a method
            // and has no check of its own. The create-game screen listens to the same event and
            // shows its own panel while this one is hidden.
            if (isActive) {
                OnNewGameCreationFailed();
            }
        }));
    }
}

void GameConnectionScreen::OnDestroy() {
    subscriptions.clear();
    // Only the registered screen clears the reference. If a newer screen's Awake has already
    // replaced it, the late OnDestroy of the old one must leave the new registration in place.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void GameConnectionScreen::OnShow() {
    BaseScreen::OnShow();
    ScreenParts::SetShown(FailedToJoinRoomWindow, false);
    ScreenParts::SetShown(connectionFailedPanel, false);
    ScreenParts::SetShown(NewGameCreationFailedPanel, false);
    if (roomPasswordWindow) {
        roomPasswordWindow->CloseWindow();
    }
    // Raised before the request goes out, because OnJoinedLobby lowers it: in the other order, an
    // event raised during the call would be followed by a panel that stays up.
    ScreenParts::SetShown(LoadingPanel, true);
    // The first list after connecting is shown as soon as it arrives.
    roomListInitialized = false;
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->ConnectToNetwork();
    }
    PlaceCamera();
    // Shows what the client already holds while the connection is under way. It also stamps
    // prevUpdTime, so the flag cleared above is what lets the server's first list through without
    // a wait.
    ShowAvaiableRooms();
}

void GameConnectionScreen::OnHide() {
    BaseScreen::OnHide();
    // The answer to a pending request may come when the screen is no longer active, and
    // OnJoinedLobby and the failure handlers then leave this panel alone, so it is lowered on the
    // way out.
    ScreenParts::SetShown(LoadingPanel, false);
}

void GameConnectionScreen::OnBackButtonClick() {
    BaseScreen::OnBackButtonClick();
    ScreenParts::SetShown(LoadingPanel, false);
}

// Moves the main camera to the marker's position and rotation. With no camera or no marker the
// view stays as it was.
void GameConnectionScreen::PlaceCamera() const {
    Camera* camera = Camera::Main();
    if (camera == nullptr || !CameraPosForThisScreen) {
        return;
    }
    camera->GetTransform().SetPosition(CameraPosForThisScreen->Position());
    camera->GetTransform().SetRotation(CameraPosForThisScreen->Rotation());
}

void GameConnectionScreen::OnJoinedLobby() {
    if (isActive) {
        ScreenParts::SetShown(LoadingPanel, false);
    }
}

void GameConnectionScreen::OnRoomListUpdated() {
    if (!isActive) {
        return;
    }
    // With the last build at 100 s, a list at 104 s only sets listPending, while one at 107.5 s
    // builds at once. Any number of lists during the wait share the one flag, since the later
    // build reads the client's list as it is then.
    if (!roomListInitialized || Time::GameTime() - prevUpdTime > kListRebuildSeconds) {
        roomListInitialized = true;
        ShowAvaiableRooms();
    } else {
        listPending = true;
    }
}

void GameConnectionScreen::Update() {
    // A list that came too soon after the last build is shown once its time has come, so the
    // rows never stay older than the server's last word.
    if (listPending && Time::GameTime() - prevUpdTime > kListRebuildSeconds) {
        // The build clears listPending and restarts the interval, so one pending flag leads to one
        // rebuild and not to one per frame.
        ShowAvaiableRooms();
    }
    CheckConnecting();
}

// Times an attempt by watching the client's state on each Update. The first call that sees
// Connecting stores the time, and any other state resets it, so every new attempt gets the full
// allowance. One first seen at 50 s is given up on the first call at 60 s or later.
void GameConnectionScreen::CheckConnecting() {
    if (Network::Client().State() != ClientState::Connecting) {
        connectingSince = -1.0f;
        return;
    }
    if (connectingSince < 0.0f) {
        connectingSince = Time::GameTime();
        return;
    }
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms == nullptr || Time::GameTime() - connectingSince < kConnectSeconds) {
        return;
    }
    // The transport would keep trying for half a minute; the player hears sooner.
    rooms->DisconnectFromNetwork();
    // Written after the disconnect and before the panel is filled, so the player reads this reason
    // even if disconnecting stored another one.
    rooms->failureReason = "The room server does not answer";
    ShowConnectionProblem("connection_failed");
}

void GameConnectionScreen::OnRefreshBtn() {
    // The rebuild on the next line stamps prevUpdTime with the present time. Without clearing the
    // flag, the fresh list asked for below would count as too early and could wait up to 7.3
    // seconds.
    roomListInitialized = false;
    ShowAvaiableRooms();
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->ConnectToNetwork();
    }
}

void GameConnectionScreen::OnAvaiableRoomRowClick(const RoomInfo& room) {
    const std::optional<GameMode> mode = AvaibleRoomRowItem::ModeOf(room);
    // A development build lists full rooms too, but they still cannot be joined from here. A room
    // whose mode or map is not recognised is refused as well, before the shared game type is
    // changed.
    if (AvaibleRoomRowItem::IsFull(room) || !mode || !AvaibleRoomRowItem::MapOf(room)) {
        return;
    }
    // JoinRoom receives only a name and a password, so the mode has to be stored before either
    // path below is taken.
    MultiplayerController::gameType() = *mode;
    // Without a password window a locked room is tried with an empty password, and a refusal comes
    // back through OnJoinRoomFailed.
    if (room.isLocked && roomPasswordWindow) {
        roomPasswordWindow->Show(room);
        return;
    }
    JoinRoom(room.name, {});
}

void GameConnectionScreen::JoinRoom(const std::string& roomName, const std::string& typedPassword) {
    ScreenParts::SetShown(LoadingPanel, true);
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->JoinRandomRoomWithThisName(roomName, typedPassword);
    }
}

void GameConnectionScreen::OnJoinRandomBtn() {
    ScreenParts::SetShown(LoadingPanel, true);
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms == nullptr) {
        return;
    }
    // A room made when none is free must be a team fight on a team-fight map, whatever room the
    // player looked at before.
    MultiplayerController::gameType() = GameMode::TeamFight;
    // A new map is drawn on each press. With no catalogue the earlier selectedMapID stays and the
    // random join still goes out.
    if (const DataModel* catalogue = DataModel::instance()) {
        rooms->selectedMapID = catalogue->GetRandomMap(GameMode::TeamFight);
    }
    rooms->JoinRandomGame();
}

void GameConnectionScreen::OnCreateNewGameBtn() {
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        // The create-game screen opens in Sandbox unless this flag is set. Any mode other than the
        // zombie apocalypse clears it, so a team fight left in gameType by a random join is not
        // carried over.
        rooms->keepGameModeWhenOpeningCreateGameScreen =
            MultiplayerController::gameType() == GameMode::ZombieApocalypse;
    }
    ShowScreen(&ScreenManager::gameTypeSelectScreen);
}

void GameConnectionScreen::OnCreateZombieApocalypseGameBtn() {
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms == nullptr) {
        return;
    }
    // Mode, map and flag must all be set before ShowScreen, because GameTypeSelectScreen::OnShow
    // reads them as it opens. The map drawn here stays selected there if it is in that screen's
    // list.
    MultiplayerController::gameType() = GameMode::ZombieApocalypse;
    if (const DataModel* catalogue = DataModel::instance()) {
        rooms->selectedMapID = catalogue->GetRandomMap(GameMode::ZombieApocalypse);
    }
    rooms->keepGameModeWhenOpeningCreateGameScreen = true;
    ShowScreen(&ScreenManager::gameTypeSelectScreen);
}

void GameConnectionScreen::OnLoadSavedGameBtn() {
    ShowScreen(&ScreenManager::loadSavedGameScreen);
}

void GameConnectionScreen::CreateNewGame() {
    MultiplayerController* rooms = MultiplayerController::instance();
    if (rooms == nullptr) {
        return;
    }
    const GameMode mode = MultiplayerController::gameType();
    const Ref<InputField>& input =
        mode == GameMode::PvPsandbox ? newDeathMatchGameNameInput : newTFGameNameInput;
    // Only these three modes take their name from an input. For the others newGameRoomName keeps
    // its value, even though input already refers to the team-fight field.
    if (mode == GameMode::PvPsandbox || mode == GameMode::TeamFight || mode == GameMode::CaptureFlag) {
        rooms->newGameRoomName = input ? AvaibleRoomRowItem::TitleText(input->GetText()) : std::string();
    }
    rooms->CreateRoomWithSelectedParams(MultiplayerController::MaxPlayersCountPerMode(mode));
    // Despite the name, this only closes the two input panels; the request just sent stands.
    CancelNewGameCreation();
    ScreenParts::SetShown(LoadingPanel, true);
}

void GameConnectionScreen::CancelNewGameCreation() {
    ScreenParts::SetShown(NewDeathmatchGamePanel, false);
    ScreenParts::SetShown(NewTeamFightGamePanel, false);
}

void GameConnectionScreen::SetNewGamePlayerTeamID_A() {
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->playerSelectedTeamID = TeamID::TeamA;
    }
}

void GameConnectionScreen::SetNewGamePlayerTeamID_B() {
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->playerSelectedTeamID = TeamID::TeamB;
    }
}

void GameConnectionScreen::OnNewGameCreationFailed() {
    ScreenParts::SetShown(LoadingPanel, false);
    ScreenParts::SetShown(NewGameCreationFailedPanel, true);
    // Restarts the delay for a repeated failure. With failures at 0 s and 0.6 s the panel hides at
    // 1.6 s; without the cancel the first timer would hide it at 1.0 s.
    CancelInvoke("hideCreationFailed");
    Invoke(
        "hideCreationFailed", [this] { ScreenParts::SetShown(NewGameCreationFailedPanel, false); },
        kCreationFailedSeconds);
}

void GameConnectionScreen::OnCancelConnectingBtn() {
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        // Disconnecting comes first so that an attempt in progress does not go on behind the main
        // menu.
        rooms->DisconnectFromNetwork();
    }
    ScreenParts::SetShown(LoadingPanel, false);
    ShowLoadingIndicator(false);
    ShowMainMenu();
}

void GameConnectionScreen::OnRetryConnectBtn() {
    ScreenParts::SetShown(connectionFailedPanel, false);
    ScreenParts::SetShown(LoadingPanel, true);
    // ShowConnectionProblem has emptied the rows, so the first list after reconnecting must be
    // built at once instead of waiting out the interval.
    roomListInitialized = false;
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->ConnectToNetwork();
    }
}

// Falls back to the previous screen when there is no manager or no main menu, so that cancelling
// still leads away from this screen.
void GameConnectionScreen::ShowMainMenu() {
    ScreenManager* screens = ScreenManager::instance();
    if (screens != nullptr && screens->mainMenuScreen) {
        screens->ShowScreen(*screens->mainMenuScreen);
    } else {
        MoveToPreviousScreen();
    }
}

void GameConnectionScreen::OnConnectionFailed() {
    // Lowered before the isActive test because the indicator belongs to the ScreenManager and may
    // be up over another screen.
    ShowLoadingIndicator(false);
    if (isActive) {
        ShowConnectionProblem("connection_failed");
    }
}

void GameConnectionScreen::OnConnectionLost() {
    if (isActive) {
        ShowConnectionProblem("connection_lost");
    }
}

void GameConnectionScreen::ShowConnectionProblem(const std::string& titleKey) {
    ScreenParts::SetShown(LoadingPanel, false);
    if (roomPasswordWindow) {
        roomPasswordWindow->CloseWindow();
    }
    // The listed rooms cannot be joined without a connection, so the rows go before the panel
    // appears.
    RemoveRows();
    if (connectionFailedTitleLbl) {
        connectionFailedTitleLbl->text = LocalizatioManager::GetStringByKey(titleKey);
    }
    if (connectionFailedReasonLbl) {
        const MultiplayerController* rooms = MultiplayerController::instance();
        // The reason can be text sent by the server, so markup is turned off and any tags in it
        // show as plain characters.
        connectionFailedReasonLbl->richText = false;
        connectionFailedReasonLbl->text = rooms != nullptr ? rooms->failureReason : std::string();
    }
    ScreenParts::SetShown(connectionFailedPanel, true);
}

void GameConnectionScreen::OnJoinRoomFailed() {
    ShowLoadingIndicator(false);
    if (!isActive) {
        return;
    }
    ScreenParts::SetShown(LoadingPanel, false);
    const MultiplayerController* rooms = MultiplayerController::instance();
    const std::string reason = rooms != nullptr ? rooms->failureReason : std::string();
    const bool wrongPassword = rooms != nullptr && rooms->failureError == JoinError::WrongPassword;
    // With the password window still open the player can type again, so it stays and the list is
    // not refreshed. A wrong password that arrives after the window was closed is reported like
    // any other refusal.
    if (wrongPassword && roomPasswordWindow && roomPasswordWindow->IsOpen()) {
        roomPasswordWindow->ShowIncorrectPassword(reason);
        return;
    }
    if (roomPasswordWindow) {
        roomPasswordWindow->CloseWindow();
    }
    if (failedToJoinReasonLbl) {
        failedToJoinReasonLbl->richText = false;
        failedToJoinReasonLbl->text = reason;
    }
    ScreenParts::SetShown(FailedToJoinRoomWindow, true);
    // This timer has its own key, so restarting it does not disturb the one that hides the
    // failed-creation panel.
    CancelInvoke("hideFailedToJoin");
    Invoke(
        "hideFailedToJoin", [this] { ScreenParts::SetShown(FailedToJoinRoomWindow, false); },
        kFailedToJoinSeconds);
    // The room may be full or gone by now: show the list as it is.
    OnRefreshBtn();
}

// Replaces the text, so the label holds only the latest message.
void GameConnectionScreen::PrintLog(const std::string& text) {
    if (connectionDebugLog) {
        connectionDebugLog->text = text;
    }
}

} // namespace ruckus
