#pragma once

#include "ClientSession.h"
#include "EventCache.h"
#include "Relay.h"
#include "RoomTick.h"
#include "ServerLimits.h"
#include "ServerLog.h"

#include "platform/net/Protocol.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ruckus {

/// What every room of a server shares: where messages go, the log, the bounds and the clock.
struct RoomContext {
    Relay& relay;
    ServerLog& log;
    const ServerLimits& limits;
    double kickGraceSeconds = 0;
    double tickDeadlineSeconds = 0;
    std::function<double()> clock;
    /// Messages dropped beyond their sender's relay allowance, in every room.
    uint64_t droppedRelays = 0;
};

/// One room: its members and master client, properties, networked objects with their owners,
/// and the cache of spawns and buffered calls that every later joiner receives in sending order.
/// Every message that leaves a room carries the sender's actor number as the server knows it.
class Room {
public:
    /// Bounds of one member's share of the cache.
    struct CacheShare {
        size_t events = 0;
        size_t bytes = 0;
    };

    /// `locked`: the room has a password (the directory checks it). `streamPhase`: where in each
    /// stream period the room's members send (see wire::JoinedRoom).
    Room(std::string name, wire::RoomSettings settings, bool locked, double streamPhase,
         RoomContext& context);
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& Name() const { return name; }
    bool IsVisible() const { return settings.isVisible; }
    bool IsOpen() const { return settings.isOpen; }
    bool IsLocked() const { return locked; }
    bool IsFull() const { return members.size() >= settings.maxPlayers; }
    bool IsEmpty() const { return members.empty(); }
    size_t PlayerCount() const { return members.size(); }
    uint8_t MaxPlayers() const { return settings.maxPlayers; }
    int32_t MasterActor() const { return master; }
    const Properties& GetProperties() const { return settings.properties; }
    const wire::RoomSettings& Settings() const { return settings; }
    const std::map<int32_t, ClientSession*>& Members() const { return members; }
    const EventCache& Cache() const { return cache; }
    const CacheShare& MemberShare() const { return share; }
    double StreamPhase() const { return streamPhase; }
    /// The stream tick the room's receivers may be held for.
    RoomTick& Tick() { return tick; }
    const RoomTick& Tick() const { return tick; }

    /// Whether the settings changed (a property was set) since the last call: the room
    /// directory matches random joins and lists rooms by them.
    bool TakeSettingsChange();

    /// Seats the session as a new actor, sends it the room and the cache, and tells the others.
    void Join(ClientSession& session, bool created);
    /// Takes the session out: its objects go, its buffered calls go, and the master moves on.
    /// Nothing happens when the session is not a member (it left already).
    void Leave(ClientSession& session);

    void SetProperties(ClientSession& from, wire::SetRoomProperties&& request);
    void SetNickName(ClientSession& from, const std::string& nickName);
    void Spawn(ClientSession& from, wire::Spawn&& request);
    void Destroy(ClientSession& from, int32_t viewId);
    void Call(ClientSession& from, wire::Rpc&& request);
    void Stream(ClientSession& from, wire::Stream&& request);
    void RequestOwnership(ClientSession& from, int32_t viewId);
    void TransferOwnership(ClientSession& from, const wire::TransferOwnership& request);

    /// Players the master client kicked who have not left within the grace time; each once.
    std::vector<ClientSession*> OverdueKicks(double now);

private:
    struct View {
        /// 0: the room's, which the master client acts for.
        int32_t owner = 0;
        /// Spawned at run time (as opposed to placed in the scene).
        bool spawned = false;
        /// Players waiting for an answer to their ownership request.
        std::vector<int32_t> requesters;
    };
    struct Kick {
        int32_t actor = 0;
        double deadline = 0;
    };

    int32_t ActingOwner(const View& view) const { return view.owner == 0 ? master : view.owner; }
    /// The view with this id, if the room has it; scene views exist from the start.
    View* FindView(int32_t viewId);
    /// The actor number for a newcomer.
    int32_t NextFreeActor() const;
    bool MaySpawn(const ClientSession& from, const wire::Spawn& request, std::string& reason) const;
    bool MaySetProperties(const ClientSession& from, const Properties& properties, std::string& reason) const;
    /// Whether `account` may keep `added` more in the cache.
    bool FitsShare(int32_t account, EventCache::Usage added) const;
    /// Takes `bytes` times `receivers` from the sender's relay allowance; false (counted and
    /// logged) when there is not that much left.
    bool MayRelay(ClientSession& from, std::string_view what, size_t bytes, size_t receivers);
    void Refuse(ClientSession& to, std::string_view request, const std::string& reason);
    void SendToOthers(const ClientSession& except, uint8_t channel, std::span<const uint8_t> frame);
    void SendToAll(uint8_t channel, std::span<const uint8_t> frame);
    void ReplayCacheTo(ClientSession& session);
    void RemoveView(int32_t viewId);
    void ReleaseObjectsOf(int32_t actor);
    void NoteKick(const ClientSession& from, std::string_view method, const std::vector<NetValue>& args);
    std::string Who(const ClientSession& session) const;

    std::string name;
    wire::RoomSettings settings;
    bool locked = false;
    double streamPhase = 0;
    RoomContext& context;
    Relay& relay;
    ServerLog& log;
    CacheShare share;

    std::map<int32_t, ClientSession*> members;
    int32_t master = 0;
    std::unordered_map<int32_t, View> views;
    EventCache cache;
    std::vector<Kick> kicks;
    bool settingsChanged = false;
    RoomTick tick;
};

} // namespace ruckus
