#include "Room.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace ruckus {

namespace {

/// The one call the server understands: the master client kicking the owner of a view.
constexpr std::string_view KickCall = "KickPlayer";

bool SetOnlyAtCreation(std::string_view key) {
    return key == wire::ModeKey || key == wire::MapKey || key == PasswordKey;
}

bool SetOnlyByMaster(std::string_view key) {
    return key == wire::StartTimeKey || key == wire::ZombieStartTimeKey;
}

} // namespace

Room::Room(std::string name, wire::RoomSettings settings, std::string password, Relay& relay,
           double kickGraceSeconds)
    : name(std::move(name)), settings(std::move(settings)), password(std::move(password)), relay(relay),
      kickGraceSeconds(kickGraceSeconds) {}

bool Room::IsFull() const {
    return members.size() >= settings.maxPlayers || nextActor > wire::MaxActor;
}

bool Room::CheckPassword(std::string_view typed) const {
    unsigned difference = typed.size() == password.size() ? 0u : 1u;
    for (size_t index = 0; index < password.size(); ++index) {
        const char typedChar = index < typed.size() ? typed[index] : '\0';
        difference |= static_cast<unsigned>(static_cast<unsigned char>(typedChar ^ password[index]));
    }
    return difference == 0;
}

bool Room::MatchesRandomJoin(const Properties& expected, uint8_t expectedMaxPlayers) const {
    if (IsLocked() || !IsVisible() || !IsOpen() || IsFull()) {
        return false;
    }
    if (expectedMaxPlayers != 0 && expectedMaxPlayers != settings.maxPlayers) {
        return false;
    }
    for (const auto& [key, value] : expected) {
        if (key == PasswordKey) {
            const auto* text = std::get_if<std::string>(&value);
            if (text == nullptr || !text->empty()) {
                return false;
            }
            continue;
        }
        const auto found = settings.properties.find(key);
        if (found == settings.properties.end() || found->second != value) {
            return false;
        }
    }
    return true;
}

wire::RoomInfo Room::Listing() const {
    wire::RoomInfo info;
    info.name = name;
    info.playerCount = static_cast<uint8_t>(std::min<size_t>(members.size(), 255));
    info.maxPlayers = settings.maxPlayers;
    info.isOpen = settings.isOpen;
    info.isLocked = IsLocked();
    for (const std::string& key : settings.listedKeys) {
        if (const auto found = settings.properties.find(key); found != settings.properties.end()) {
            info.properties.insert(*found);
        }
    }
    return info;
}

bool Room::TakeListingChange() {
    return std::exchange(listingChanged, false);
}

std::string Room::Who(const ClientSession& session) const {
    return fmt::format("room '{}': actor {} ('{}', client {})", name, session.actor, session.nickName,
                       session.id);
}

void Room::SendToOthers(const ClientSession& except, uint8_t channel, std::span<const uint8_t> frame) {
    for (const auto& [actor, member] : members) {
        if (member != &except) {
            relay.Send(*member, channel, frame);
        }
    }
}

void Room::SendToAll(uint8_t channel, std::span<const uint8_t> frame) {
    for (const auto& [actor, member] : members) {
        relay.Send(*member, channel, frame);
    }
}

void Room::Refuse(ClientSession& to, std::string_view request, const std::string& reason) {
    Log::Info("server", "Refused {} from {}: {}", request, Who(to), reason);
    relay.Send(to, wire::Refused{std::string(request), reason});
}

Room::View* Room::FindView(int32_t viewId) {
    if (const auto found = views.find(viewId); found != views.end()) {
        return &found->second;
    }
    if (viewId > 0 && viewId < wire::FirstRoomObjectView) {
        return &views[viewId];
    }
    return nullptr;
}

// ---- Members ----

void Room::Join(ClientSession& session, bool created) {
    const int32_t actor = nextActor++;
    session.room = this;
    session.actor = actor;
    members.emplace(actor, &session);
    if (master == 0) {
        master = actor;
    }
    listingChanged = true;
    Log::Info("server", "{} {} ({} of {})", Who(session), created ? "created the room" : "joined",
              members.size(), settings.maxPlayers);

    wire::JoinedRoom joined;
    joined.name = name;
    joined.created = created;
    joined.localActor = actor;
    joined.masterActor = master;
    joined.maxPlayers = settings.maxPlayers;
    joined.isOpen = settings.isOpen;
    joined.isVisible = settings.isVisible;
    joined.isLocked = IsLocked();
    joined.properties = settings.properties;
    joined.listedKeys = settings.listedKeys;
    for (const auto& [memberActor, member] : members) {
        joined.players.push_back({memberActor, member->nickName});
    }
    relay.Send(session, joined);
    SendToOthers(session, wire::ReliableChannel,
                 relay.Frame(wire::PlayerEntered{wire::PlayerInfo{actor, session.nickName}}));
    ReplayCacheTo(session);
}

void Room::ReplayCacheTo(ClientSession& session) {
    for (const CachedEvent& event : cache) {
        if (!event.isSpawn) {
            relay.Send(session, wire::ReliableChannel, event.frame);
            continue;
        }
        const auto view = views.find(event.viewId);
        relay.Send(session, wire::Spawned{view != views.end() ? view->second.owner : 0, event.spawn});
    }
    // Scene objects whose ownership moved since the scene was loaded.
    for (const auto& [viewId, view] : views) {
        if (!view.spawned && view.owner != 0) {
            relay.Send(session, wire::OwnerChanged{viewId, view.owner});
        }
    }
}

void Room::RemoveView(int32_t viewId) {
    views.erase(viewId);
    std::erase_if(cache, [viewId](const CachedEvent& event) { return event.viewId == viewId; });
}

void Room::ReleaseObjectsOf(int32_t actor) {
    std::vector<int32_t> removed;
    for (auto& [viewId, view] : views) {
        std::erase(view.requesters, actor);
        if (view.owner != actor) {
            continue;
        }
        if (view.spawned) {
            removed.push_back(viewId);
        } else {
            view.owner = 0;
            SendToAll(wire::ReliableChannel, relay.Frame(wire::OwnerChanged{viewId, 0}));
        }
    }
    std::sort(removed.begin(), removed.end());
    for (const int32_t viewId : removed) {
        RemoveView(viewId);
        SendToAll(wire::ReliableChannel, relay.Frame(wire::Destroyed{viewId}));
    }
    std::erase_if(cache,
                  [actor](const CachedEvent& event) { return !event.isSpawn && event.sender == actor; });
}

void Room::Leave(ClientSession& session) {
    const int32_t actor = session.actor;
    if (members.erase(actor) == 0) {
        return;
    }
    session.room = nullptr;
    session.actor = 0;
    listingChanged = true;
    std::erase_if(kicks, [actor](const Kick& kick) { return kick.actor == actor; });
    Log::Info("server", "room '{}': actor {} ('{}', client {}) left ({} remain)", name, actor,
              session.nickName, session.id, members.size());

    ReleaseObjectsOf(actor);
    SendToAll(wire::ReliableChannel, relay.Frame(wire::PlayerLeft{actor}));
    if (master == actor) {
        master = members.empty() ? 0 : members.begin()->first;
        if (master != 0) {
            Log::Info("server", "room '{}': actor {} is the master client now", name, master);
            SendToAll(wire::ReliableChannel, relay.Frame(wire::MasterChanged{master}));
        }
    }
}

void Room::SetNickName(ClientSession& from, const std::string& nickName) {
    from.nickName = nickName;
    SendToAll(wire::ReliableChannel,
              relay.Frame(wire::NickNameChanged{wire::PlayerInfo{from.actor, nickName}}));
}

// ---- Properties ----

bool Room::MaySetProperties(const ClientSession& from, const Properties& properties,
                            std::string& reason) const {
    for (const auto& [key, value] : properties) {
        if (SetOnlyAtCreation(key)) {
            reason = fmt::format("'{}' is set only when the room is created", key);
            return false;
        }
        if (SetOnlyByMaster(key) && from.actor != master) {
            reason = fmt::format("only the master client sets '{}'", key);
            return false;
        }
    }
    if (properties.empty()) {
        reason = "no properties";
        return false;
    }
    // A joiner must be able to receive them all in one message.
    const size_t added =
        static_cast<size_t>(std::count_if(properties.begin(), properties.end(), [&](const auto& entry) {
            return !settings.properties.contains(entry.first);
        }));
    if (settings.properties.size() + added > wire::limit::RoomProperties.maxCount) {
        reason = fmt::format("a room holds at most {} properties", wire::limit::RoomProperties.maxCount);
        return false;
    }
    return true;
}

void Room::SetProperties(ClientSession& from, wire::SetRoomProperties&& request) {
    std::string reason;
    if (!MaySetProperties(from, request.properties, reason)) {
        Refuse(from, wire::SetRoomProperties::Name, reason);
        return;
    }
    for (const auto& [key, value] : request.properties) {
        settings.properties.insert_or_assign(key, value);
        if (std::find(settings.listedKeys.begin(), settings.listedKeys.end(), key) !=
            settings.listedKeys.end()) {
            listingChanged = true;
        }
    }
    SendToAll(wire::ReliableChannel,
              relay.Frame(wire::RoomPropertiesChanged{from.actor, std::move(request.properties)}));
}

// ---- Objects ----

bool Room::MaySpawn(const ClientSession& from, const wire::Spawn& request, std::string& reason) const {
    const int32_t viewId = request.spawn.viewId;
    if (request.spawn.resource.empty()) {
        reason = "no template named";
    } else if (request.roomObject && from.actor != master) {
        reason = "only the master client spawns room objects";
    } else if (request.roomObject && (viewId < wire::FirstRoomObjectView || viewId >= wire::ViewsPerActor)) {
        reason = fmt::format("view id {} is outside the room object range", viewId);
    } else if (!request.roomObject &&
               (viewId / wire::ViewsPerActor != from.actor || viewId % wire::ViewsPerActor == 0)) {
        reason = fmt::format("view id {} is outside the sender's range", viewId);
    } else if (views.contains(viewId)) {
        reason = fmt::format("view id {} is in use", viewId);
    } else if (cache.size() >= MaxCachedEvents) {
        reason = "the room holds too many objects and buffered calls";
    } else {
        return true;
    }
    return false;
}

void Room::Spawn(ClientSession& from, wire::Spawn&& request) {
    std::string reason;
    if (!MaySpawn(from, request, reason)) {
        Refuse(from, wire::Spawn::Name, reason);
        return;
    }
    const int32_t owner = request.roomObject ? 0 : from.actor;
    views[request.spawn.viewId] = View{owner, true, {}};
    SendToOthers(from, wire::ReliableChannel, relay.Frame(wire::Spawned{owner, request.spawn}));
    cache.push_back(CachedEvent{request.spawn.viewId, from.actor, true, std::move(request.spawn), {}});
}

void Room::Destroy(ClientSession& from, int32_t viewId) {
    const auto found = views.find(viewId);
    if (found == views.end() || !found->second.spawned) {
        Refuse(from, wire::Destroy::Name, fmt::format("view {} is no spawned object", viewId));
        return;
    }
    if (found->second.owner != from.actor && from.actor != master) {
        Refuse(from, wire::Destroy::Name,
               fmt::format("view {} belongs to actor {}", viewId, found->second.owner));
        return;
    }
    RemoveView(viewId);
    SendToOthers(from, wire::ReliableChannel, relay.Frame(wire::Destroyed{viewId}));
}

void Room::Call(ClientSession& from, wire::Rpc&& request, double now) {
    const int32_t viewId = request.viewId;
    if (FindView(viewId) == nullptr) {
        Log::Info("server", "Dropped call {} on unknown view {} from {}", request.method, viewId, Who(from));
        return;
    }
    NoteKick(from, request, now);
    const bool buffered = request.target == wire::RpcTarget::AllBuffered;
    if (buffered && cache.size() >= MaxCachedEvents) {
        Refuse(from, wire::Rpc::Name, "the room holds too many buffered calls");
        return;
    }
    from.callsRelayed += 1;
    wire::RpcRelay call{
        from.actor,       viewId, std::move(request.method), request.target, std::move(request.args),
        from.callsRelayed};
    const std::span<const uint8_t> frame = relay.Frame(call);
    if (request.target == wire::RpcTarget::AllViaServer) {
        SendToAll(wire::ReliableChannel, frame);
    } else {
        SendToOthers(from, wire::ReliableChannel, frame);
    }
    if (buffered) {
        // A newcomer was not there when the call went out: its replay carries no number to check.
        call.sequence = 0;
        const std::span<const uint8_t> replay = relay.Frame(call);
        cache.push_back(CachedEvent{viewId, from.actor, false, {}, {replay.begin(), replay.end()}});
    }
}

void Room::NoteKick(const ClientSession& from, const wire::Rpc& request, double now) {
    if (request.method != KickCall || from.actor != master || request.args.size() != 1) {
        return;
    }
    const auto* viewId = std::get_if<int32_t>(&request.args.front());
    const auto view = viewId != nullptr ? views.find(*viewId) : views.end();
    if (view == views.end() || view->second.owner == 0 || view->second.owner == master) {
        return;
    }
    Log::Info("server", "room '{}': the master client kicked actor {}", name, view->second.owner);
    kicks.push_back(Kick{view->second.owner, now + kickGraceSeconds});
}

std::vector<ClientSession*> Room::OverdueKicks(double now) {
    std::vector<ClientSession*> overdue;
    for (const Kick& kick : kicks) {
        const auto member = members.find(kick.actor);
        if (kick.deadline <= now && member != members.end()) {
            overdue.push_back(member->second);
        }
    }
    std::erase_if(kicks, [now](const Kick& kick) { return kick.deadline <= now; });
    return overdue;
}

void Room::Stream(ClientSession& from, wire::Stream&& request) {
    const auto found = views.find(request.viewId);
    const bool sceneView = request.viewId > 0 && request.viewId < wire::FirstRoomObjectView;
    const int32_t owner = found != views.end() ? ActingOwner(found->second) : (sceneView ? master : -1);
    if (owner != from.actor) {
        // Samples come ten times a second; one line per doubling keeps the log readable.
        from.droppedSamples += 1;
        if ((from.droppedSamples & (from.droppedSamples - 1)) == 0) {
            Log::Info("server", "Dropped a stream sample for view {} from {}: not its owner ({} so far)",
                      request.viewId, Who(from), from.droppedSamples);
        }
        return;
    }
    SendToOthers(from, wire::StreamChannel,
                 relay.Frame(wire::StreamRelay{request.viewId, std::move(request.payload)}));
}

void Room::RequestOwnership(ClientSession& from, int32_t viewId) {
    View* view = FindView(viewId);
    if (view == nullptr) {
        Refuse(from, wire::RequestOwnership::Name, fmt::format("view {} does not exist", viewId));
        return;
    }
    const int32_t owner = ActingOwner(*view);
    if (view->owner == from.actor) {
        Refuse(from, wire::RequestOwnership::Name, fmt::format("view {} is already the sender's", viewId));
        return;
    }
    if (std::find(view->requesters.begin(), view->requesters.end(), from.actor) == view->requesters.end()) {
        view->requesters.push_back(from.actor);
    }
    if (const auto member = members.find(owner); member != members.end()) {
        relay.Send(*member->second, wire::OwnershipRequested{viewId, from.actor});
    }
}

void Room::TransferOwnership(ClientSession& from, const wire::TransferOwnership& request) {
    View* view = FindView(request.viewId);
    std::string reason;
    if (view == nullptr) {
        reason = fmt::format("view {} does not exist", request.viewId);
    } else if (ActingOwner(*view) != from.actor) {
        reason = fmt::format("view {} is not the sender's to give", request.viewId);
    } else if (std::find(view->requesters.begin(), view->requesters.end(), request.newOwner) ==
               view->requesters.end()) {
        reason = fmt::format("actor {} did not ask for view {}", request.newOwner, request.viewId);
    }
    if (!reason.empty()) {
        Refuse(from, wire::TransferOwnership::Name, reason);
        return;
    }
    view->owner = request.newOwner;
    view->requesters.clear();
    Log::Info("server", "room '{}': view {} now belongs to actor {}", name, request.viewId, request.newOwner);
    SendToAll(wire::ReliableChannel, relay.Frame(wire::OwnerChanged{request.viewId, request.newOwner}));
}

} // namespace ruckus
