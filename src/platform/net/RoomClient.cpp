/*
 * Keeps the client's own picture of the room it is in and turns changes to it into events.
 * EnterRoom builds that picture, the Apply methods alter it and raise the matching event, and
 * ClearRoom takes it down. Spawn, Destroy and SendRpc check a request locally, send it, and then
 * apply or raise its effect here at once rather than wait for an answer. Ownership queries combine
 * spawned objects, a separate table for scene views and the current master client, so the result
 * of IsMine can change without the view itself being touched.
 */
#include "platform/net/RoomClient.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/MonotonicClock.h"
#include "platform/net/PeerText.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// Whether the message stays within the protocol's bounds, so the server will not drop it.
template <class M>
bool Fits(const M& message) {
    // The encoded bytes are discarded; only the result of AppendFrame matters, so each check costs
    // one full encoding of the message.
    std::vector<uint8_t> scratch;
    return wire::AppendFrame(scratch, message);
}

// Scene views take the ids from 1 up to, but not including, FirstRoomObjectView; 0 and negative
// ids are not views of the scene.
bool IsSceneView(int32_t viewId) {
    return viewId > 0 && viewId < wire::FirstRoomObjectView;
}

// Shared by EnterRoom, which forgets older entries, and AvoidedRooms, which counts the newer ones.
// Pruning with a shorter window than the count uses would lose entries that still matter.
constexpr double RejoinWindowSeconds = 60;

} // namespace

// ---- Players and room ----

void RoomClient::SetNickName(std::string name) {
    // Stripping comes before the length check, so removed characters do not count against the
    // limit.
    RemoveControlCharacters(name);
    if (name.size() > wire::limit::Name.maxBytes) {
        Log::Warning("net", "A nickname of {} bytes is too long; it stays '{}'", name.size(), nickName);
        return;
    }
    nickName = std::move(name);
    // The local player's entry holds its own copy of the name and must follow the change; outside
    // a room only the stored name changes, and EnterRoom uses it later.
    if (room) {
        if (auto player = room->players.find(room->localActor); player != room->players.end()) {
            player->second.nickName = nickName;
        }
    }
    SendNickName(nickName);
}

const NetPlayer* RoomClient::Player(int32_t actor) const {
    if (!room) {
        return nullptr;
    }
    const auto found = room->players.find(actor);
    return found != room->players.end() ? &found->second : nullptr;
}

const NetPlayer* RoomClient::LocalPlayer() const {
    return room ? Player(room->localActor) : nullptr;
}

const NetPlayer* RoomClient::MasterClient() const {
    return room ? Player(room->masterActor) : nullptr;
}

bool RoomClient::IsMasterClient() const {
    return room && room->masterActor == room->localActor;
}

// Adds a name to a bounded list in order of arrival. A name already listed keeps its place, and
// one name too many pushes out the oldest.
void RoomClient::AvoidRoom(const std::string& name) {
    if (std::find(avoidedRooms.begin(), avoidedRooms.end(), name) != avoidedRooms.end()) {
        return;
    }
    Log::Info("net", "Random joins pass over room '{}' from now on", name);
    avoidedRooms.push_back(name);
    if (avoidedRooms.size() > wire::limit::ExcludedRooms.maxCount) {
        avoidedRooms.erase(avoidedRooms.begin());
    }
}

// Joins the explicit list with rooms entered at least RejoinsPerMinute times within the window.
// Explicit names go in first, so when space runs short it is the frequently entered rooms that are
// left out.
std::vector<std::string> RoomClient::AvoidedRooms() const {
    std::vector<std::string> avoided = avoidedRooms;
    const double since = MonotonicClock::Seconds() - RejoinWindowSeconds;
    for (const auto& [name, times] : recentEntries) {
        // Old times stay stored until the next EnterRoom prunes them, so they have to be filtered
        // out here as well.
        const auto recent =
            std::count_if(times.begin(), times.end(), [since](double time) { return time >= since; });
        if (recent >= RejoinsPerMinute && avoided.size() < wire::limit::ExcludedRooms.maxCount &&
            std::find(avoided.begin(), avoided.end(), name) == avoided.end()) {
            avoided.push_back(name);
        }
    }
    return avoided;
}

int64_t RoomClient::StreamTick(double rate) {
    const double phase = room ? room->streamPhase : 0;
    // With rate 10 and phase 0.25, time 2.0 gives floor(19.75) = 19, and tick 20 starts at 2.025.
    // The floor matters below zero: at time 0 the result is -1, where a plain cast would give 0
    // and make tick 0 longer than the others.
    return static_cast<int64_t>(std::floor(Time() * rate - phase));
}

// Records the entry time, then builds the new room completely before it replaces the old one.
// State is Joined before the events fire, so handlers can already spawn and send; CreatedRoom
// comes before JoinedRoom. A stream phase of 1.25 is stored as 0.25, -0.25 as 0.75, and a
// non-finite one as 0.
void RoomClient::EnterRoom(const wire::JoinedRoom& joined) {
    const double now = MonotonicClock::Seconds();
    for (auto entry = recentEntries.begin(); entry != recentEntries.end();) {
        std::erase_if(entry->second, [now](double time) { return time < now - RejoinWindowSeconds; });
        entry = entry->second.empty() ? recentEntries.erase(entry) : std::next(entry);
    }
    recentEntries[joined.name].push_back(now);

    NetRoom entered;
    entered.name = joined.name;
    entered.maxPlayers = joined.maxPlayers;
    entered.isOpen = joined.isOpen;
    entered.isVisible = joined.isVisible;
    entered.isLocked = joined.isLocked;
    entered.properties = joined.properties;
    entered.listedKeys = joined.listedKeys;
    entered.masterActor = joined.masterActor;
    entered.localActor = joined.localActor;
    // A phase from elsewhere than [0, 1) would only shift the ticks: it is read modulo the period.
    entered.streamPhase =
        std::isfinite(joined.streamPhase) ? joined.streamPhase - std::floor(joined.streamPhase) : 0;
    // The local player gets the name held by this client, not the one in the message.
    for (const wire::PlayerInfo& player : joined.players) {
        entered.players[player.actor] =
            NetPlayer{player.actor, player.actor == joined.localActor ? nickName : player.nickName,
                      player.actor == joined.localActor};
    }
    room = std::move(entered);
    objects.clear();
    sceneViewOwners.clear();
    state = ClientState::Joined;
    if (joined.created) {
        CreatedRoom.Raise();
    }
    JoinedRoom.Raise();
}

// Removes each object through ApplyDestroyed so that listeners hear of it, and drops the room
// last, so handlers can still query it.
void RoomClient::ClearRoom() {
    // The ids are copied first because ApplyDestroyed erases from the map, which would invalidate
    // a running iteration. An id that a handler has already removed is simply skipped.
    std::vector<int32_t> viewIds;
    for (const auto& [viewId, object] : objects) {
        viewIds.push_back(viewId);
    }
    for (const int32_t viewId : viewIds) {
        ApplyDestroyed(viewId);
    }
    sceneViewOwners.clear();
    room.reset();
}

void RoomClient::ApplyRoomList(std::vector<RoomInfo> rooms) {
    roomList = std::move(rooms);
    RoomListUpdated.Raise();
}

void RoomClient::ApplyPlayerEntered(const wire::PlayerInfo& player) {
    if (!room) {
        return;
    }
    const NetPlayer& entered = room->players[player.actor] = NetPlayer{player.actor, player.nickName, false};
    // Handlers get a copy, which stays valid even if the player map changes while they run.
    PlayerEnteredRoom.Raise(NetPlayer(entered));
}

void RoomClient::ApplyPlayerLeft(int32_t actor) {
    if (!room) {
        return;
    }
    const auto found = room->players.find(actor);
    if (found == room->players.end()) {
        return;
    }
    // Copied before the erase, which destroys the entry the event still has to describe.
    const NetPlayer left = found->second;
    room->players.erase(found);
    PlayerLeftRoom.Raise(left);
}

void RoomClient::ApplyMasterChanged(int32_t actor) {
    if (!room) {
        return;
    }
    // The new master is recorded even if that actor is not in the player list; only the event
    // depends on finding the player.
    room->masterActor = actor;
    if (const NetPlayer* master = Player(actor)) {
        MasterClientSwitched.Raise(NetPlayer(*master));
    }
}

void RoomClient::ApplyNickName(const wire::PlayerInfo& player) {
    if (!room) {
        return;
    }
    if (auto found = room->players.find(player.actor); found != room->players.end()) {
        found->second.nickName = player.nickName;
        NickNameChanged.Raise(NetPlayer(found->second));
    }
}

// Merges the given keys into the room's properties: keys not mentioned keep their values, and the
// event carries just the keys that were passed in.
void RoomClient::ApplyRoomProperties(const Properties& properties) {
    if (!room) {
        return;
    }
    for (const auto& [key, value] : properties) {
        room->properties.insert_or_assign(key, value);
    }
    RoomPropertiesChanged.Raise(properties);
}

// ---- Objects ----

void RoomClient::ApplySpawned(int32_t owner, wire::SpawnInfo spawn) {
    if (!room || objects.contains(spawn.viewId)) {
        Log::Info("net", "Ignored a spawn of '{}' as view {}: {}", spawn.resource, spawn.viewId,
                  room ? "the view exists" : "not in a room");
        return;
    }
    NetObject object{spawn.viewId,   owner,       std::move(spawn.resource), spawn.position,
                     spawn.rotation, spawn.group, std::move(spawn.data)};
    const NetObject& stored = objects[object.viewId] = std::move(object);
    ObjectSpawned.Raise(stored);
}

void RoomClient::ApplyDestroyed(int32_t viewId) {
    if (objects.erase(viewId) > 0) {
        ObjectDestroyed.Raise(viewId);
    }
}

void RoomClient::ApplyOwnerChanged(int32_t viewId, int32_t owner) {
    // Read before the tables change, since the event reports both the old and the new owner.
    const int32_t previous = OwnerOf(viewId);
    if (auto found = objects.find(viewId); found != objects.end()) {
        found->second.owner = owner;
    } else if (IsSceneView(viewId)) {
        // Owner 0 is stored as the absence of an entry, which OwnerOf reads back as 0.
        if (owner == 0) {
            sceneViewOwners.erase(viewId);
        } else {
            sceneViewOwners[viewId] = owner;
        }
    } else {
        return;
    }
    OwnershipChanged.Raise(viewId, previous, owner);
}

const NetObject* RoomClient::FindObject(int32_t viewId) const {
    const auto found = objects.find(viewId);
    return found != objects.end() ? &found->second : nullptr;
}

// Spawned objects take precedence over the scene table. The result 0 means no owner, and is also
// what an unknown id yields.
int32_t RoomClient::OwnerOf(int32_t viewId) const {
    if (const NetObject* object = FindObject(viewId)) {
        return object->owner;
    }
    const auto scene = sceneViewOwners.find(viewId);
    return scene != sceneViewOwners.end() ? scene->second : 0;
}

// Views without an owner fall to the master client: with master actor 3, owner 0 becomes 3, while
// owner 5 stays 5. Outside a room the 0 is returned as it is.
int32_t RoomClient::ActingOwnerOf(int32_t viewId) const {
    const int32_t owner = OwnerOf(viewId);
    return owner == 0 && room ? room->masterActor : owner;
}

bool RoomClient::IsMine(int32_t viewId) const {
    return room && ActingOwnerOf(viewId) == room->localActor;
}

// Returns the lowest free id of the range, so ids of destroyed objects are used again. Needs a
// room, as it reads the local actor unchecked. If ViewsPerActor were 1000, actor 2 would get 2001
// to 2999, and room objects would stay below 1000, clear of every actor's range.
std::optional<int32_t> RoomClient::FreeViewId(bool roomObject) const {
    const int32_t first = roomObject ? wire::FirstRoomObjectView : room->localActor * wire::ViewsPerActor + 1;
    const int32_t end = roomObject ? wire::ViewsPerActor : (room->localActor + 1) * wire::ViewsPerActor;
    for (int32_t viewId = first; viewId < end; ++viewId) {
        if (!objects.contains(viewId)) {
            return viewId;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> RoomClient::Spawn(std::string_view resource, Vector3 position, Quaternion rotation,
                                         uint8_t group, std::vector<NetValue> data, bool roomObject) {
    if (state != ClientState::Joined || !room) {
        Log::Warning("net", "Cannot spawn '{}': not in a room", resource);
        return std::nullopt;
    }
    if (roomObject && !IsMasterClient()) {
        Log::Warning("net", "Cannot spawn '{}' as a room object: only the master client may", resource);
        return std::nullopt;
    }
    const std::optional<int32_t> viewId = FreeViewId(roomObject);
    if (!viewId) {
        Log::Warning("net", "Cannot spawn '{}': every view id of this client is in use", resource);
        return std::nullopt;
    }
    wire::Spawn message{
        wire::SpawnInfo{*viewId, std::string(resource), position, rotation, group, std::move(data)},
        roomObject};
    if (!Fits(message)) {
        Log::Warning("net",
                     "Cannot spawn '{}': its name or instantiation data is beyond the protocol's bounds",
                     resource);
        return std::nullopt;
    }
    // Sending must come first, because the next step moves the spawn data out of the message. Room
    // objects are stored with owner 0, which leaves them to whoever is master client.
    // ObjectSpawned fires before the caller receives the id.
    SendSpawn(message);
    ApplySpawned(roomObject ? 0 : room->localActor, std::move(message.spawn));
    return viewId;
}

bool RoomClient::Destroy(int32_t viewId) {
    const NetObject* object = FindObject(viewId);
    if (object == nullptr) {
        Log::Warning("net", "Cannot destroy view {}: no such networked object", viewId);
        return false;
    }
    // The acting owner and the master client may destroy. Scene views that were never spawned have
    // no object and were turned away above.
    if (!IsMine(viewId) && !IsMasterClient()) {
        Log::Warning("net", "Cannot destroy view {}: it belongs to actor {}", viewId, object->owner);
        return false;
    }
    SendDestroy(viewId);
    ApplyDestroyed(viewId);
    return true;
}

// ---- Calls and streams ----

bool RoomClient::SendRpc(int32_t viewId, std::string_view method, RpcTarget target,
                         std::vector<NetValue> args) {
    if (state != ClientState::Joined || !room) {
        Log::Warning("net", "Cannot send {} on view {}: not in a room", method, viewId);
        return false;
    }
    wire::Rpc message{viewId, std::string(method), target, std::move(args), callsSent + 1};
    if (!Fits(message)) {
        Log::Warning("net", "Cannot send {} on view {}: its arguments are beyond the protocol's bounds",
                     method, viewId);
        return false;
    }
    // The counter advances only once the message fits, so a rejected call leaves no gap: after 4
    // calls, a refused number 5 is used again by the next one. It also advances before the local
    // event, so a call sent from a handler gets number 6.
    callsSent += 1;
    SendCall(message);
    // These targets include the sender, whose own copy is raised here directly. It comes after
    // SendCall because the method name and arguments are moved out of the message.
    if (target == RpcTarget::All || target == RpcTarget::AllBuffered) {
        RpcReceived.Raise(RpcCall{room->localActor, viewId, std::move(message.method),
                                  std::move(message.args), target, true});
    }
    return true;
}

bool RoomClient::SendStream(int32_t viewId, std::vector<uint8_t> payload) {
    // A view that is not this client's is refused without a log entry; IsMine also covers the case
    // of having no room.
    if (state != ClientState::Joined || !IsMine(viewId)) {
        return false;
    }
    wire::Stream message{viewId, std::move(payload)};
    if (!Fits(message)) {
        Log::Warning("net", "Dropped a stream sample of view {}: beyond the protocol's bounds", viewId);
        return false;
    }
    SendSample(message);
    return true;
}

} // namespace ruckus
