/*
 * Drives the room client from connection to map scene. ConnectToNetwork leads through the client's
 * events into the lobby; a join or creation from there ends in OnJoinedRoom, which reads the map
 * from the room's properties and loads its scene, and leaving a room loads the main menu. A failed
 * random join turns into a room creation. Failures store their reason before raising an event, so
 * listeners can read it at once. The instance, the mode and the static events are kept per engine,
 * apart from the component, while the handlers on the client are renewed whenever the client is
 * replaced.
 */
#include "match/MultiplayerController.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/services/Utf8.h"
#include "shared/EnumNames.h"

#include <algorithm>
#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "rooms";

// Held outside the component so that the mode can be set and these events subscribed to while no
// instance is alive; the events declared as members need a live one.
struct MultiplayerControllerStatics {
    Ref<MultiplayerController> instance;
    GameMode gameType = GameMode::PvPsandbox;
    Event<> NetworkConnected;
    Event<> MasterClientChanged;
    Event<> JoinedToLobby;
    Event<> RoomPropertiesChanged;
    Event<const std::string&> LogPrinted;
};

MultiplayerControllerStatics& Statics() {
    return EngineLocal<MultiplayerControllerStatics>();
}

const ComponentType<MultiplayerController> type{
    "MultiplayerController", {Field("networkGameVersion", &MultiplayerController::networkGameVersion)}};

bool IsConnected(ClientState state) {
    return state != ClientState::Disconnected && state != ClientState::Connecting &&
           state != ClientState::Disconnecting;
}

// Clamps before narrowing, because the cast alone would wrap: 256 would become 0 and -1 would
// become 255, where this gives 255 and 0.
uint8_t ToPlayerCount(int count) {
    return static_cast<uint8_t>(std::clamp(count, 0, 255));
}

/// A map id that names a scene of this game.
bool IsPlayableMap(int32_t map) {
    // The id comes from a room's properties and may be any number, so it has to prove itself by
    // having a name.
    const std::string name = EnumName(static_cast<MapID>(map));
    if (name.empty()) {
        return false;
    }
    const Engine& engine = Engine::Current();
    // An empty scene list leaves nothing to check against, so any named map passes; otherwise the
    // name needs a build index of 0 or more.
    return engine.SceneList().empty() || engine.BuildIndexOf(name) >= 0;
}

} // namespace

MultiplayerController* MultiplayerController::instance() {
    return Statics().instance.Get();
}

GameMode& MultiplayerController::gameType() {
    return Statics().gameType;
}

Event<>& MultiplayerController::NetworkConnected() {
    return Statics().NetworkConnected;
}
Event<>& MultiplayerController::MasterClientChanged() {
    return Statics().MasterClientChanged;
}
Event<>& MultiplayerController::JoinedToLobby() {
    return Statics().JoinedToLobby;
}
Event<>& MultiplayerController::RoomPropertiesChanged() {
    return Statics().RoomPropertiesChanged;
}
Event<const std::string&>& MultiplayerController::LogPrinted() {
    return Statics().LogPrinted;
}

void MultiplayerController::Awake() {
    Network::SetBackgroundTimeout(BackgroundTimeoutSeconds);
    // A later copy stops here, before it listens to the client; two listening components would
    // answer each event twice, for example by loading the scene two times.
    if (Statics().instance) {
        Destroy(GetGameObject());
        return;
    }
    Statics().instance = Ref<MultiplayerController>(this);
    DontDestroyOnLoad(GetGameObject());
    ListenTo(Network::Client());
    // A replaced client has its own events, so the handlers must be attached again or nothing
    // would react to the new one.
    clientChanged = Network::ClientChanged().Add([this] { ListenTo(Network::Client()); });
}

void MultiplayerController::Start() {
    // The room server always removes the objects of a player who leaves.
    playerSelectedTeamID = TeamID::None;
}

void MultiplayerController::OnDestroy() {
    // A copy removed by Awake also ends up here and must not clear the reference to the live
    // instance.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void MultiplayerController::ListenTo(RoomClient& client) {
    // Drops the handlers of the previous client first, so that calling this again never leaves two
    // sets attached.
    clientEvents.clear();
    clientEvents.push_back(client.Connected.Add([this] { OnConnected(); }));
    clientEvents.push_back(client.ConnectedToMaster.Add([this] { OnConnectedToMaster(); }));
    clientEvents.push_back(client.JoinedLobby.Add([this] { OnJoinedLobby(); }));
    clientEvents.push_back(client.RoomListUpdated.Add([this] { RoomListUpdated.Raise(); }));
    clientEvents.push_back(client.JoinRandomFailed.Add(
        [this](JoinError error, const std::string& reason) { OnJoinRandomFailed(error, reason); }));
    clientEvents.push_back(client.JoinRoomFailed.Add(
        [this](JoinError error, const std::string& reason) { OnJoinRoomFailed(error, reason); }));
    clientEvents.push_back(client.CreateRoomFailed.Add(
        [this](JoinError error, const std::string& reason) { OnCreateRoomFailed(error, reason); }));
    clientEvents.push_back(client.CreatedRoom.Add([] { Log::Info(Tag, "OnCreatedRoom"); }));
    clientEvents.push_back(client.JoinedRoom.Add([this] { OnJoinedRoom(); }));
    clientEvents.push_back(client.LeftRoom.Add([this] { OnLeftRoom(); }));
    clientEvents.push_back(
        client.ConnectionFailed.Add([this](const std::string& cause) { OnConnectionFailed(cause); }));
    clientEvents.push_back(
        client.Disconnected.Add([this](const std::string& cause) { OnDisconnected(cause); }));
    clientEvents.push_back(client.MasterClientSwitched.Add([](const NetPlayer& master) {
        Log::Info(Tag, "OnMasterClientSwitched {}", master.nickName);
        MasterClientChanged().Raise();
    }));
    clientEvents.push_back(client.RoomPropertiesChanged.Add([](const Properties& changed) {
        Log::Info(Tag, "OnRoomPropertiesChanged {}", PropertiesText(changed));
        RoomPropertiesChanged().Raise();
    }));
    clientEvents.push_back(client.PlayerEnteredRoom.Add(
        [](const NetPlayer& player) { Log::Info(Tag, "Player Connected {}", player.nickName); }));
    clientEvents.push_back(client.PlayerLeftRoom.Add(
        [](const NetPlayer& player) { Log::Info(Tag, "Player Disconnected {}", player.nickName); }));
}

void MultiplayerController::PrintLog(std::string_view text) const {
    Log::Info(Tag, "{}", text);
    LogPrinted().Raise(std::string(text));
}

void MultiplayerController::ConnectToNetwork() {
    RoomClient& client = Network::Client();
    // A live connection only needs the lobby. Otherwise Connect starts the longer path, where
    // OnConnectedToMaster joins the lobby; both end in OnJoinedLobby.
    if (IsConnected(client.State())) {
        client.JoinLobby();
        return;
    }
    PrintLog("Connecting...");
    // The room server and the other players know this player by its name from the start.
    if (const StorageController* storage = StorageController::instance()) {
        client.SetNickName(CharacterMotor::CleanName(storage->PlayerNickname()));
    }
    // The version is sent as text, so networkGameVersion 1 becomes "v1". A false result is
    // reported through ConnectionFailed, the same event that a later failure raises.
    if (!client.Connect(fmt::format("v{}", networkGameVersion))) {
        failureReason = "The room server cannot be reached";
        ConnectionFailed.Raise();
        Log::Error(Tag, "Fail");
    }
}

void MultiplayerController::DisconnectFromNetwork() {
    RoomClient& client = Network::Client();
    if (client.State() != ClientState::Disconnected && client.State() != ClientState::Disconnecting) {
        // OnDisconnected, when raised inside this call, finds the flag set and does not report a
        // lost connection.
        disconnecting = true;
        client.Disconnect();
        disconnecting = false;
    }
}

void MultiplayerController::JoinRandomGame() {
    JoinRandomRoom(gameType());
}

void MultiplayerController::JoinRandomRoom(GameMode mode) {
    // Keys and value types must agree with what CreateRoomWithSelectedParams writes: the mode as
    // int32_t and the password as a string, empty for an open room.
    const Properties expected{{"mode", static_cast<int32_t>(mode)},
                              {std::string(PasswordKey), std::string()}};
    if (!Network::Client().JoinRandomRoom(expected, MaxPlayersCountPerMode(mode))) {
        Log::Warning(Tag, "a random join is not possible now");
    }
}

void MultiplayerController::JoinRandomRoomWithThisName(const std::string& roomName,
                                                       const std::string& typedPassword) {
    // A request turned down at once is recorded and raised like a server refusal, so the menus
    // need only one failure path.
    if (!Network::Client().JoinRoom(roomName, typedPassword)) {
        Refused(JoinError::NotInLobbyState, "Not in the lobby of the room server");
        JoinRoomFailed.Raise();
    }
}

void MultiplayerController::CreateRoom(const std::string& roomname, int maxPlayers,
                                       const std::string& roomPassword) {
    newGameRoomName = roomname;
    password = roomPassword;
    MAX_PLAYER_COUNT = ToPlayerCount(maxPlayers);
    CreateRoomWithSelectedParams(MAX_PLAYER_COUNT);
}

void MultiplayerController::CreateRoom(const std::string& roomname, int maxPlayers, bool) {
    // Leaves password as it stands, so a value assigned to the field beforehand still goes to the
    // new room.
    newGameRoomName = roomname;
    MAX_PLAYER_COUNT = ToPlayerCount(maxPlayers);
    CreateRoomWithSelectedParams(MAX_PLAYER_COUNT);
}

void MultiplayerController::CreateRoomWithSelectedParams(uint8_t maxPlayers) {
    PrintLog("CreateRoomWithSelectedParams");
    // Only a present but empty name is filled in: player "Ann" gets "Ann'game". An absent name is
    // passed on as absent.
    if (newGameRoomName && newGameRoomName->empty()) {
        const StorageController* storage = StorageController::instance();
        newGameRoomName = (storage != nullptr ? storage->PlayerName() : std::string()) + "'game";
    }
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.isVisible = true;
    options.isOpen = true;
    options.properties = {{"mode", static_cast<int32_t>(gameType())},
                          {"map", static_cast<int32_t>(selectedMapID)},
                          {std::string(PasswordKey), password}};
    options.listedKeys = {"starttime", "mode", "map", std::string(PasswordKey)};
    // The options already hold a copy. Clearing the field keeps the next room, including one made
    // after a failed random join, from inheriting this password.
    password.clear();
    if (!Network::Client().CreateRoom(newGameRoomName, options)) {
        Refused(JoinError::NotInLobbyState, "Not in the lobby of the room server");
        CreateRoomFailed.Raise();
    }
}

void MultiplayerController::LoadLocation(MapID mapID) {
    const std::string scene = EnumName(mapID);
    Log::Info(Tag, "LoadLocation {}", scene);
    Network::LoadLevel(scene);
}

void MultiplayerController::JoinToTeam(TeamID teamID) {
    // Stored before the match controller is called, so the choice is already in place when the
    // join starts.
    playerSelectedTeamID = teamID;
    if (GameController* controller = GameController::instance()) {
        controller->OnCompletlyConnected();
    } else {
        Log::Warning(Tag, "a team was chosen outside a match");
    }
}

void MultiplayerController::OnGameSceneLeave() {
    // The choice is reset even without a connection, so the next match starts with no team; only
    // leaving the room depends on the client's state.
    playerSelectedTeamID = TeamID::None;
    RoomClient& client = Network::Client();
    if (client.State() != ClientState::Disconnected && client.State() != ClientState::Disconnecting) {
        client.LeaveRoom();
    }
}

std::string MultiplayerController::GetTeamCustomName(TeamID team) {
    return team == TeamID::None ? std::string("none") : EnumName(team);
}

// Used both as the maximum a random join looks for and as the size of the room created when that
// join fails, so for BattleRoyaleTeams both are 14.
uint8_t MultiplayerController::MaxPlayersCountPerMode(GameMode mode) {
    switch (mode) {
    case GameMode::BattleRoyalePvP:
        return 1;
    case GameMode::BattleRoyaleTeams:
        return 14;
    default:
        return 10;
    }
}

void MultiplayerController::Refused(JoinError error, const std::string& reason) {
    failureError = error;
    // The reason may be text from the server and is shown to the player, so control characters are
    // removed.
    failureReason = Utf8::WithoutControls(reason);
}

void MultiplayerController::OnConnected() {
    // From here on a disconnection counts as a loss unless DisconnectFromNetwork asked for it.
    linkUp = true;
    Log::Info(Tag, "OnConnected");
    PrintLog("OnConnected");
    NetworkConnected().Raise();
}

void MultiplayerController::OnConnectedToMaster() {
    Log::Info(Tag, "OnConnectedToMaster");
    Network::Client().JoinLobby();
}

void MultiplayerController::OnJoinedLobby() {
    Log::Info(Tag, "OnJoinedLobby");
    PrintLog("JoinedLobby");
    JoinedToLobby().Raise();
}

void MultiplayerController::OnJoinRandomFailed(JoinError, const std::string& reason) {
    Log::Info(Tag, "OnRandomJoinFailed: {}", reason);
    PrintLog("OnRandomJoinFailed");
    // The new room takes its mode from gameType(), not from the argument of JoinRandomRoom, so a
    // caller passing another mode must set gameType first.
    CreateRoomWithSelectedParams(MaxPlayersCountPerMode(gameType()));
}

void MultiplayerController::OnJoinRoomFailed(JoinError error, const std::string& reason) {
    Log::Info(Tag, "OnJoinRoomFailed: {}", reason);
    Refused(error, reason);
    JoinRoomFailed.Raise();
    PrintLog("OnJoinRoomFailed");
}

void MultiplayerController::OnCreateRoomFailed(JoinError error, const std::string& reason) {
    Log::Info(Tag, "OnCreateRoomFailed: {}", reason);
    Refused(error, reason);
    CreateRoomFailed.Raise();
}

void MultiplayerController::OnJoinedRoom() {
    Log::Info(Tag, "OnJoinedRoom");
    const NetRoom* room = Network::Client().CurrentRoom();
    if (room == nullptr) {
        return;
    }
    const auto found = room->properties.find("map");
    // The offline room has no map and loads its scene itself; an online room without one is no
    // game room, and is left as one whose map this client cannot load.
    if (found == room->properties.end() && Network::Client().IsOffline()) {
        return;
    }
    // The pointer is null for a missing map and for a value that is not an int32_t, so both take
    // the same way out as an unknown id.
    const auto* map = found != room->properties.end() ? std::get_if<int32_t>(&found->second) : nullptr;
    Log::Info(Tag, "OnJoinedRoom map = {} {}",
              found != room->properties.end() ? NetValueText(found->second) : "none",
              PropertiesText(room->properties));
    if (map == nullptr || !IsPlayableMap(*map)) {
        Log::Error(
            Tag,
            "the room '{}' has no map of this game; leaving it, and quick play passes over it from now on",
            room->name);
        // A random join would pick the same room again at once, in a loop.
        Network::Client().AvoidRoom(room->name);
        // Leaving comes last because room belongs to the client and its name is still needed by
        // the lines above.
        Network::Client().LeaveRoom();
        return;
    }
    PrintLog("JoinedRoom ");
    LoadLocation(static_cast<MapID>(*map));
}

void MultiplayerController::OnLeftRoom() {
    Log::Info(Tag, "=========OnLeftRoom==========");
    // Also reached after a room without a playable map was left, so the player returns to the menu
    // in that case too.
    Engine::Current().LoadScene("MainMenu");
}

void MultiplayerController::OnConnectionFailed(const std::string& cause) {
    Log::Error(Tag, "OnConnectionFail: {}", cause);
    // The link never came up; what follows is no loss.
    linkUp = false;
    failureReason = Utf8::WithoutControls(cause);
    ConnectionFailed.Raise();
    PrintLog("Connection fail, try again");
}

void MultiplayerController::OnDisconnected(const std::string& cause) {
    // Read before linkUp is cleared. A drop while connected gives true and raises ConnectionLost;
    // a second Disconnected finds linkUp false and is ignored.
    const bool lost = linkUp && !disconnecting;
    linkUp = false;
    if (!lost) {
        return;
    }
    failureReason = Utf8::WithoutControls(cause);
    Log::Warning(Tag, "the connection to the room server was lost: {}", failureReason);
    ConnectionLost.Raise();
}

} // namespace ruckus
