/*
 * Stands in for the room server by answering requests on the spot: a method checks the state,
 * changes it, then raises the events before it returns, so listeners run inside the caller's call.
 * Joining and creating both go through Enter, which builds the JoinedRoom message a server would
 * send and passes it to EnterRoom. A room can be entered from ConnectedToMaster or JoinedLobby,
 * and LeaveRoom leads back to ConnectedToMaster.
 */
#include "platform/net/OfflineClient.h"

#include "platform/core/Log.h"
#include "platform/net/MonotonicClock.h"

namespace ruckus {

namespace {

constexpr int32_t LocalActor = 1;

} // namespace

OfflineClient::OfflineClient(std::function<double()> clock) : clock(std::move(clock)) {
    // The parameter hides the member and has been moved from, so the test must name the member
    // through this.
    if (!this->clock) {
        // The start is captured once, here: made at 500 s, the clock reads 12.5 when the monotonic
        // clock reads 512.5.
        this->clock = [start = MonotonicClock::Seconds()] { return MonotonicClock::Seconds() - start; };
    }
    // Rooms can be entered without a call to Connect, which is still what raises the connection
    // events.
    SetState(ClientState::ConnectedToMaster);
}

bool OfflineClient::Connect(std::string_view) {
    if (State() == ClientState::Disconnected) {
        SetState(ClientState::ConnectedToMaster);
    }
    Connected.Raise();
    ConnectedToMaster.Raise();
    return true;
}

void OfflineClient::Disconnect() {
    // A repeated call raises no second Disconnected event.
    if (State() == ClientState::Disconnected) {
        return;
    }
    ClearRoom();
    SetState(ClientState::Disconnected);
    Disconnected.Raise("disconnected by the game");
}

bool OfflineClient::JoinLobby() {
    if (State() != ClientState::ConnectedToMaster && State() != ClientState::JoinedLobby) {
        return false;
    }
    SetState(ClientState::JoinedLobby);
    JoinedLobby.Raise();
    // Listeners hear of the lobby first, then get a list with no rooms.
    ApplyRoomList({});
    return true;
}

bool OfflineClient::Enter(std::string name, const RoomOptions& options, bool created) {
    if (State() != ClientState::ConnectedToMaster && State() != ClientState::JoinedLobby) {
        Log::Warning("net", "Cannot enter the offline room: already in a room, or disconnected");
        return false;
    }
    wire::JoinedRoom joined;
    joined.name = std::move(name);
    joined.created = created;
    joined.localActor = LocalActor;
    joined.masterActor = LocalActor;
    joined.maxPlayers = options.maxPlayers;
    joined.isOpen = options.isOpen;
    joined.isVisible = options.isVisible;
    joined.properties = options.properties;
    // A password guards a room against other players; there are none here.
    joined.properties.erase(std::string(PasswordKey));
    joined.listedKeys = options.listedKeys;
    joined.players.push_back({LocalActor, nickName});
    EnterRoom(joined);
    return true;
}

// The expected properties are ignored, so a random join finds no mismatch; only the player limit
// is carried over.
bool OfflineClient::JoinRandomRoom(const Properties&, uint8_t expectedMaxPlayers) {
    return Enter(std::string(DefaultRoomName), RoomOptions{expectedMaxPlayers, true, true, {}, {}}, false);
}

// Only a missing name gets the default; an empty one is kept as given.
bool OfflineClient::CreateRoom(std::optional<std::string> name, const RoomOptions& options) {
    return Enter(name.value_or(std::string(DefaultRoomName)), options, true);
}

bool OfflineClient::JoinRoom(std::string_view name, std::string_view) {
    return Enter(std::string(name), RoomOptions{}, false);
}

bool OfflineClient::LeaveRoom() {
    if (State() != ClientState::Joined) {
        return false;
    }
    ClearRoom();
    SetState(ClientState::ConnectedToMaster);
    LeftRoom.Raise();
    ConnectedToMaster.Raise();
    return true;
}

bool OfflineClient::SetRoomProperties(const Properties& properties) {
    if (State() != ClientState::Joined) {
        return false;
    }
    ApplyRoomProperties(properties);
    return true;
}

bool OfflineClient::RequestOwnership(int32_t) {
    // Everything here is already this client's.
    return false;
}

bool OfflineClient::TransferOwnership(int32_t, int32_t) {
    return false;
}

double OfflineClient::Time() {
    return clock();
}

// With no server to send the call back, AllViaServer is raised here before SendCall returns. Other
// targets need nothing from this method.
void OfflineClient::SendCall(const wire::Rpc& message) {
    if (message.target == RpcTarget::AllViaServer) {
        RpcReceived.Raise(
            RpcCall{LocalActor, message.viewId, message.method, message.args, message.target, true});
    }
}

} // namespace ruckus
