#pragma once

#include "ClientSession.h"
#include "Relay.h"

#include "platform/net/Protocol.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ruckus {

/// One room: its members and master client, properties, networked objects with their owners,
/// and the cache of spawns and buffered calls that every later joiner receives in sending order.
/// Every message that leaves a room carries the sender's actor number as the server knows it.
class Room {
public:
    Room(std::string name, wire::RoomSettings settings, std::string password, Relay& relay,
         double kickGraceSeconds);
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& Name() const { return name; }
    bool IsVisible() const { return settings.isVisible; }
    bool IsOpen() const { return settings.isOpen; }
    bool IsLocked() const { return !password.empty(); }
    /// No seat left, or no actor number left to give.
    bool IsFull() const;
    bool IsEmpty() const { return members.empty(); }
    size_t PlayerCount() const { return members.size(); }
    int32_t MasterActor() const { return master; }
    const Properties& GetProperties() const { return settings.properties; }
    size_t CachedEvents() const { return cache.size(); }

    /// Compares in time independent of where the texts differ.
    bool CheckPassword(std::string_view typed) const;
    /// A random join never enters a locked room; "pass" in `expected` can only ask for an open one.
    bool MatchesRandomJoin(const Properties& expected, uint8_t expectedMaxPlayers) const;
    /// The room as the lobby lists it: the listed keys only, and whether it is locked.
    wire::RoomInfo Listing() const;
    /// Whether the listing changed since the last call.
    bool TakeListingChange();

    /// Seats the session as a new actor, sends it the room and the cache, and tells the others.
    void Join(ClientSession& session, bool created);
    /// Takes the session out: its objects go, its buffered calls go, and the master moves on.
    void Leave(ClientSession& session);

    void SetProperties(ClientSession& from, wire::SetRoomProperties&& request);
    void SetNickName(ClientSession& from, const std::string& nickName);
    void Spawn(ClientSession& from, wire::Spawn&& request);
    void Destroy(ClientSession& from, int32_t viewId);
    void Call(ClientSession& from, wire::Rpc&& request, double now);
    void Stream(ClientSession& from, wire::Stream&& request);
    void RequestOwnership(ClientSession& from, int32_t viewId);
    void TransferOwnership(ClientSession& from, const wire::TransferOwnership& request);

    /// Players the master client kicked who have not left within the grace time.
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
    struct CachedEvent {
        int32_t viewId = 0;
        int32_t sender = 0;
        bool isSpawn = false;
        /// For a spawn; the owner is read from the view when it is replayed.
        wire::SpawnInfo spawn;
        /// For a buffered call: the framed message as first relayed.
        std::vector<uint8_t> frame;
    };
    struct Kick {
        int32_t actor = 0;
        double deadline = 0;
    };

    static constexpr size_t MaxCachedEvents = 20000;

    int32_t ActingOwner(const View& view) const { return view.owner == 0 ? master : view.owner; }
    /// The view with this id, if the room has it; scene views exist from the start.
    View* FindView(int32_t viewId);
    bool MaySpawn(const ClientSession& from, const wire::Spawn& request, std::string& reason) const;
    bool MaySetProperties(const ClientSession& from, const Properties& properties, std::string& reason) const;
    void Refuse(ClientSession& to, std::string_view request, const std::string& reason);
    void SendToOthers(const ClientSession& except, uint8_t channel, std::span<const uint8_t> frame);
    void SendToAll(uint8_t channel, std::span<const uint8_t> frame);
    void ReplayCacheTo(ClientSession& session);
    void RemoveView(int32_t viewId);
    void ReleaseObjectsOf(int32_t actor);
    void NoteKick(const ClientSession& from, const wire::Rpc& request, double now);
    std::string Who(const ClientSession& session) const;

    std::string name;
    wire::RoomSettings settings;
    std::string password;
    Relay& relay;
    double kickGraceSeconds;

    std::map<int32_t, ClientSession*> members;
    int32_t master = 0;
    int32_t nextActor = 1;
    std::unordered_map<int32_t, View> views;
    std::vector<CachedEvent> cache;
    std::vector<Kick> kicks;
    bool listingChanged = true;
};

} // namespace ruckus
