#pragma once

#include "platform/core/Event.h"
#include "platform/net/NetValue.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

enum class ClientState {
    Disconnected,
    Connecting,
    ConnectedToMaster,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
};

using RpcTarget = wire::RpcTarget;
using JoinError = wire::JoinError;
/// A room of the lobby's list: name, players, maximum, open, locked and the listed properties.
using RoomInfo = wire::RoomInfo;
/// How a room is created: maximum players (0: the server's largest), visible, open, initial
/// properties (a "pass" entry becomes the password, which stays on the server) and listed keys.
using RoomOptions = wire::RoomSettings;

struct NetPlayer {
    int32_t actorNumber = 0;
    std::string nickName;
    bool isLocal = false;
};

/// The room this client is in.
struct NetRoom {
    std::string name;
    uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool isLocked = false;
    Properties properties;
    std::vector<std::string> listedKeys;
    std::map<int32_t, NetPlayer> players;
    int32_t masterActor = 0;
    int32_t localActor = 0;
    /// The room's moment in each stream period, from 0 to 1 (see wire::JoinedRoom).
    double streamPhase = 0;

    int PlayerCount() const { return static_cast<int>(players.size()); }
};

/// A networked object made by a networked spawn.
struct NetObject {
    int32_t viewId = 0;
    /// 0 for an object of the room, which the master client acts for.
    int32_t owner = 0;
    std::string resource;
    Vector3 position;
    Quaternion rotation;
    uint8_t group = 0;
    std::vector<NetValue> data;
};

/// A remote call as it arrives: the sender is the actor the server saw send it.
struct RpcCall {
    int32_t sender = 0;
    int32_t viewId = 0;
    std::string method;
    std::vector<NetValue> args;
    /// The clients the sender addressed.
    RpcTarget target = RpcTarget::All;
    /// Run on the sender at once (All, AllBuffered, and everything offline), not received.
    bool local = false;
};

/// One sample of a view's state stream; read it with a NetStream.
struct StreamSample {
    /// The view's owner when the sample arrived.
    int32_t sender = 0;
    int32_t viewId = 0;
    std::vector<uint8_t> payload;
};

/// The game's side of the room service, independent of any engine: connection, lobby, rooms,
/// players, networked objects, remote calls, state streams and the network clock. NetClient talks
/// to ruckus-server; OfflineClient is the offline room in the process. Nothing blocks: Service()
/// handles what has arrived and raises the events; requests answer through events.
///
/// Remote calls to All and AllBuffered run on the sender at once (RpcReceived is raised before
/// SendRpc returns) and reach the others through the server; Others reach only the others;
/// AllViaServer reaches everyone, the sender too, in the order the server relays them.
class RoomClient {
public:
    virtual ~RoomClient() = default;

    // ---- Connection ----

    /// Starts connecting with the game version text; false (with a log line) when it cannot start.
    virtual bool Connect(std::string_view gameVersion) = 0;
    virtual void Disconnect() = 0;
    /// Handles what has arrived and sends what is due. Never blocks.
    virtual void Service() = 0;
    /// Sends what was queued since the last Service() without waiting for it.
    virtual void Flush() = 0;
    virtual bool IsOffline() const = 0;
    ClientState State() const { return state; }

    // ---- Lobby and rooms ----

    virtual bool JoinLobby() = 0;
    const std::vector<RoomInfo>& RoomList() const { return roomList; }
    /// A room whose properties include `expected` and whose maximum is `expectedMaxPlayers` (0: any),
    /// passing over the avoided rooms.
    virtual bool JoinRandomRoom(const Properties& expected, uint8_t expectedMaxPlayers) = 0;
    /// Random joins pass over this room from now on: the client cannot play it (its map, say).
    void AvoidRoom(const std::string& name);
    /// The rooms random joins pass over: the avoided ones, and any this client entered
    /// `RejoinsPerMinute` times within the last minute (a room it keeps leaving).
    std::vector<std::string> AvoidedRooms() const;
    static constexpr int RejoinsPerMinute = 3;
    /// No name lets the server name the room.
    virtual bool CreateRoom(std::optional<std::string> name, const RoomOptions& options) = 0;
    virtual bool JoinRoom(std::string_view name, std::string_view password = {}) = 0;
    virtual bool LeaveRoom() = 0;
    const NetRoom* CurrentRoom() const { return room ? &*room : nullptr; }
    /// Sets room properties; the change reaches every member (this one too) as RoomPropertiesChanged.
    virtual bool SetRoomProperties(const Properties& properties) = 0;

    const std::string& NickName() const { return nickName; }
    void SetNickName(std::string name);
    const NetPlayer* LocalPlayer() const;
    const NetPlayer* MasterClient() const;
    bool IsMasterClient() const;
    const NetPlayer* Player(int32_t actor) const;

    // ---- Networked objects ----

    /// Creates an object here at once (ObjectSpawned) and on every client of the room, late
    /// joiners too. Returns its view id, or none (with a log line) outside a room or when the
    /// spawn is beyond the protocol's bounds. A room object is the room's; only the master makes one.
    std::optional<int32_t> Spawn(std::string_view resource, Vector3 position, Quaternion rotation,
                                 uint8_t group, std::vector<NetValue> data, bool roomObject = false);
    /// Removes an object here at once and everywhere; only its owner or the master client may.
    bool Destroy(int32_t viewId);
    const NetObject* FindObject(int32_t viewId) const;
    const std::map<int32_t, NetObject>& Objects() const { return objects; }
    /// The owner of a view: an actor, or 0 for the room's.
    int32_t OwnerOf(int32_t viewId) const;
    /// The actor that acts for a view: its owner, or the master client for the room's.
    int32_t ActingOwnerOf(int32_t viewId) const;
    bool IsMine(int32_t viewId) const;
    /// Asks the view's owner for it; the owner sees OwnershipRequested and may transfer it.
    virtual bool RequestOwnership(int32_t viewId) = 0;
    /// Gives a view this client owns (or acts for) to a player who asked for it.
    virtual bool TransferOwnership(int32_t viewId, int32_t newOwner) = 0;

    bool SendRpc(int32_t viewId, std::string_view method, RpcTarget target, std::vector<NetValue> args);
    /// One sample of a view's state stream (written with a NetStream), from its owner to the
    /// others, unreliably.
    bool SendStream(int32_t viewId, std::vector<uint8_t> payload);

    // ---- Clock ----

    /// The room's network clock in seconds; about 0 until it is synchronised.
    virtual double Time() = 0;
    virtual int PingMs() const = 0;
    /// The stream period the room is in at `rate` samples per second. Periods begin at the
    /// room's phase, so every member of a room sends on the same ticks and other rooms on others.
    int64_t StreamTick(double rate);

    // ---- Events ----

    Event<> Connected;
    Event<> ConnectedToMaster;
    Event<> JoinedLobby;
    Event<> RoomListUpdated;
    Event<JoinError, const std::string&> JoinRandomFailed;
    Event<JoinError, const std::string&> JoinRoomFailed;
    Event<JoinError, const std::string&> CreateRoomFailed;
    Event<> CreatedRoom;
    Event<> JoinedRoom;
    Event<> LeftRoom;
    Event<const std::string&> ConnectionFailed;
    Event<const std::string&> Disconnected;
    Event<const NetPlayer&> MasterClientSwitched;
    /// Only the keys that changed.
    Event<const Properties&> RoomPropertiesChanged;
    Event<const NetPlayer&> PlayerEnteredRoom;
    Event<const NetPlayer&> PlayerLeftRoom;
    Event<const NetPlayer&> NickNameChanged;
    Event<const NetObject&> ObjectSpawned;
    Event<int32_t> ObjectDestroyed;
    /// (view id, requesting actor), on the client that owns or acts for the view.
    Event<int32_t, int32_t> OwnershipRequested;
    /// (view id, previous owner, new owner).
    Event<int32_t, int32_t, int32_t> OwnershipChanged;
    Event<const RpcCall&> RpcReceived;
    Event<const StreamSample&> StreamReceived;
    /// (request, reason): the server did not carry out a request.
    Event<const std::string&, const std::string&> RequestRefused;

protected:
    virtual void SendNickName(const std::string& name) = 0;
    virtual void SendSpawn(const wire::Spawn& message) = 0;
    virtual void SendDestroy(int32_t viewId) = 0;
    /// Calls to AllViaServer are delivered by the transport (or run here when offline).
    virtual void SendCall(const wire::Rpc& message) = 0;
    virtual void SendSample(const wire::Stream& message) = 0;

    void SetState(ClientState next) { state = next; }
    /// The client is in `joined` now; raises CreatedRoom (when it made it) and JoinedRoom.
    void EnterRoom(const wire::JoinedRoom& joined);
    /// Forgets the room and its objects (ObjectDestroyed for each).
    void ClearRoom();
    void ApplyRoomList(std::vector<RoomInfo> rooms);
    void ApplyPlayerEntered(const wire::PlayerInfo& player);
    void ApplyPlayerLeft(int32_t actor);
    void ApplyMasterChanged(int32_t actor);
    void ApplyNickName(const wire::PlayerInfo& player);
    void ApplyRoomProperties(const Properties& properties);
    void ApplySpawned(int32_t owner, wire::SpawnInfo spawn);
    void ApplyDestroyed(int32_t viewId);
    void ApplyOwnerChanged(int32_t viewId, int32_t owner);

    std::string nickName;

private:
    std::optional<int32_t> FreeViewId(bool roomObject) const;

    ClientState state = ClientState::Disconnected;
    /// Remote calls sent since the client was made; numbers each call for its receivers' check.
    uint32_t callsSent = 0;
    std::vector<RoomInfo> roomList;
    std::optional<NetRoom> room;
    /// The newest last; no more than a random join may carry.
    std::vector<std::string> avoidedRooms;
    /// When this client entered each room lately, in seconds of the monotonic clock.
    std::map<std::string, std::vector<double>, std::less<>> recentEntries;
    std::map<int32_t, NetObject> objects;
    /// Scene views that a player owns now; the others are the room's.
    std::map<int32_t, int32_t> sceneViewOwners;
};

} // namespace ruckus
