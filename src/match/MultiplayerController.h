#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/net/RoomClient.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// Talks to the room service outside a running match: connects, joins the lobby, joins a random
/// room of the chosen mode or a room by name, creates rooms with the mode, the map and the
/// password, loads the map's scene once a room is joined, leaves the room when the map scene ends,
/// and carries the player's team choice into the match. Holds the game mode for the whole run.
/// Lives for the whole run; a later copy removes its own object.
class MultiplayerController : public ComponentBase<MultiplayerController> {
public:
    static constexpr int BackgroundTimeoutSeconds = 38;

    /// The live component, or none.
    static MultiplayerController* instance();
    /// The mode of the current or next match.
    static GameMode& gameType();

    int networkGameVersion = 1;
    /// Set by the menus so the create-game screen keeps gameType; that screen clears it.
    bool keepGameModeWhenOpeningCreateGameScreen = false;
    MapID selectedMapID = MapID::Dust;
    /// The name of the room to create; absent until a create path sets it (the service then
    /// names the room).
    std::optional<std::string> newGameRoomName;
    /// The password of the room to create; emptied after each creation.
    std::string password;
    TeamID playerSelectedTeamID = TeamID::None;
    uint8_t MAX_PLAYER_COUNT = 10;

    /// Why the last connection, join or creation failed, or why the connection was lost, for the
    /// player to read: the server's reason where it gave one. Set before the failure is raised.
    std::string failureReason;
    /// What the server refused last (a wrong password, a full room, ...).
    JoinError failureError = JoinError::InvalidRequest;

    Event<> ConnectionFailed;
    Event<> RoomListUpdated;
    Event<> JoinRoomFailed;
    Event<> CreateRoomFailed;
    /// The connection dropped without the game asking for it, in the lobby or in a room.
    Event<> ConnectionLost;

    static Event<>& NetworkConnected();
    static Event<>& MasterClientChanged();
    static Event<>& JoinedToLobby();
    static Event<>& RoomPropertiesChanged();
    /// Each progress line printed for the room browser ("Connecting...", "JoinedLobby", ...).
    static Event<const std::string&>& LogPrinted();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ConnectToNetwork();
    void DisconnectFromNetwork();
    /// A random open room (empty "pass") of gameType with the mode's maximum players.
    void JoinRandomGame();
    void JoinRandomRoom(GameMode mode);
    /// A room by name; the typed password goes to the server, which refuses a wrong one.
    void JoinRandomRoomWithThisName(const std::string& roomName, const std::string& typedPassword = {});
    void CreateRoom(const std::string& roomname, int maxPlayers, const std::string& roomPassword);
    void CreateRoom(const std::string& roomname, int maxPlayers, bool isSavedGame);
    void CreateRoomWithSelectedParams(uint8_t maxPlayers);
    void LoadLocation(MapID mapID);
    /// The team panel's choice: starts the local player's join of the match.
    void JoinToTeam(TeamID teamID);
    /// The map scene is ending: team choice reset, room left.
    void OnGameSceneLeave();

    int NetworkGameVersion() const { return networkGameVersion; }
    /// "none", "TeamA" or "TeamB".
    static std::string GetTeamCustomName(TeamID team);
    static uint8_t MaxPlayersCountPerMode(GameMode mode);

private:
    void ListenTo(RoomClient& client);
    void PrintLog(std::string_view text) const;
    void OnConnected();
    void OnConnectedToMaster();
    void OnJoinedLobby();
    void OnJoinRandomFailed(JoinError error, const std::string& reason);
    void OnJoinRoomFailed(JoinError error, const std::string& reason);
    void OnCreateRoomFailed(JoinError error, const std::string& reason);
    void OnJoinedRoom();
    void OnLeftRoom();
    void OnConnectionFailed(const std::string& cause);
    void OnDisconnected(const std::string& cause);
    void Refused(JoinError error, const std::string& reason);

    std::vector<Subscription> clientEvents;
    /// Connected to the server, so a disconnection that the game did not ask for is a loss.
    bool linkUp = false;
    /// Inside DisconnectFromNetwork, whose disconnection is no loss.
    bool disconnecting = false;
    Subscription clientChanged;
};

} // namespace ruckus
