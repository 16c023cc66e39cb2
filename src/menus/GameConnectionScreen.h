#pragma once

#include "menus/BaseScreen.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/net/RoomClient.h"

#include <string>
#include <vector>

namespace ruckus {

class AvaibleRoomRowItem;
class EnterPasswordPanel;
class InputField;
class RectTransform;
class Text;
class Transform;

/// The room browser: connects to the room server, lists the open rooms page by page, joins a
/// tapped room (through the password panel for a locked one), joins a random team fight, and
/// opens the create-game screen. Whatever fails, the player reads why and keeps a way back:
/// a refused join shows the server's reason for a moment, and a server that cannot be reached
/// or a lost connection shows a panel with retry and back to the menu.
class GameConnectionScreen : public ComponentBase<GameConnectionScreen, BaseScreen> {
public:
    /// Seconds the refused-join window stays.
    static constexpr float kFailedToJoinSeconds = 2.5f;
    /// Seconds the failed-creation panel stays.
    static constexpr float kCreationFailedSeconds = 1.0f;
    /// A room list that arrives sooner than this after the last build waits until then.
    static constexpr float kListRebuildSeconds = 7.3f;
    /// A server that has not answered a connection by then counts as one that cannot be reached.
    static constexpr float kConnectSeconds = 10.0f;

    /// The screen of the menu scene, or none.
    static GameConnectionScreen* instance();

    Ref<Text> connectionDebugLog;
    TemplateRef RoomRowPrefab;
    Ref<RectTransform> avaiableRoomsScrollContent;
    Ref<InputField> newDeathMatchGameNameInput;
    Ref<InputField> newTFGameNameInput;
    Ref<GameObject> NewDeathmatchGamePanel;
    Ref<GameObject> NewTeamFightGamePanel;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> NewGameCreationFailedPanel;
    Ref<GameObject> FailedToJoinRoomWindow;
    /// Inside FailedToJoinRoomWindow: the server's reason.
    Ref<Text> failedToJoinReasonLbl;
    /// A server that cannot be reached, or a lost connection: the reason, retry and back.
    Ref<GameObject> connectionFailedPanel;
    Ref<Text> connectionFailedTitleLbl;
    Ref<Text> connectionFailedReasonLbl;
    /// Shown while no room is listed.
    Ref<GameObject> noRoomsLabel;
    Ref<Transform> CameraPosForThisScreen;
    Ref<Text> roomsPageIndexLbl;
    Ref<Text> maxRoomsCountLbl;
    Ref<EnterPasswordPanel> roomPasswordWindow;

    bool roomListInitialized = false;
    /// Game time of the last build of the list; -1 before the first.
    float prevUpdTime = -1.0f;
    /// Rows per page.
    int listLength = 17;
    /// 0-based.
    int pageIndex = 0;
    std::vector<Ref<AvaibleRoomRowItem>> avaiableRoomsRowItems;
    /// Rows fill a column from the top, then the next column.
    int rowsPerColumn = 9;
    /// From one row to the next down a column (y) and from one column to the next (x).
    Vector2 rowStep{610.0f, -56.0f};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnShow() override;
    void OnHide() override;
    void OnBackButtonClick() override;

    void OnJoinedLobby();
    void OnRoomListUpdated();
    void PagingNextBtn(int sign);
    /// Builds the list again now and asks the server for a fresh one.
    void OnRefreshBtn();
    void OnAvaiableRoomRowClick(const RoomInfo& room);
    void OnJoinRandomBtn();
    void OnCreateNewGameBtn();
    void OnCreateZombieApocalypseGameBtn();
    void OnLoadSavedGameBtn();
    void CreateNewGame();
    void CancelNewGameCreation();
    void SetNewGamePlayerTeamID_A();
    void SetNewGamePlayerTeamID_B();
    void OnNewGameCreationFailed();
    void OnCancelConnectingBtn();
    /// Connects again after a failed or lost connection.
    void OnRetryConnectBtn();
    void PrintLog(const std::string& text);

    /// Shows the loading panel and joins the room by name with the typed password (empty for an
    /// open room); the server checks it.
    void JoinRoom(const std::string& roomName, const std::string& typedPassword);
    /// Builds the rows of the current page from the server's room list.
    void ShowAvaiableRooms();

private:
    void OnConnectionFailed();
    void OnConnectionLost();
    void OnJoinRoomFailed();
    /// Gives up a connection that the server leaves unanswered.
    void CheckConnecting();
    void ShowConnectionProblem(const std::string& titleKey);
    void ShowMainMenu();
    void PlaceCamera() const;
    void RemoveRows();
    /// The rooms a player may pick here: open seats (unless a development build) and, for the
    /// zombie apocalypse, only its rooms.
    std::vector<RoomInfo> ListedRooms() const;
    void AddRow(const RoomInfo& room, int slot);

    std::vector<Subscription> subscriptions;
    std::vector<Subscription> rowClicks;
    /// A list arrived while the last build was too recent.
    bool listPending = false;
    /// Game time the connection began; -1 while not connecting.
    float connectingSince = -1.0f;
};

} // namespace ruckus
