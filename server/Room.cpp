/*
 * Runs one room's traffic: its members, the views and their owners, the properties, and the cache
 * replayed to newcomers. Spawns, calls, stream samples and property changes must pass their own
 * checks and the sender's relay budget before they take effect. What is sent goes through the
 * relay into the sessions' outboxes and waits there for a flush. Views, ownership requests, cache
 * accounts and kicks all name a member by actor number, and numbers are used again, so Leave() has
 * to clear every one of them.
 */
#include "Room.h"

#include "platform/net/MessageCodec.h"

#include <algorithm>

namespace ruckus {

namespace {

/// The one call the server understands: the master client kicking the owner of a view.
constexpr std::string_view KickCall = "KickPlayer";

using Topic = ServerLog::Topic;

bool SetOnlyAtCreation(std::string_view key) {
    return key == wire::ModeKey || key == wire::MapKey || key == PasswordKey;
}

bool SetOnlyByMaster(std::string_view key) {
    return key == wire::StartTimeKey || key == wire::ZombieStartTimeKey;
}

template <class M>
size_t FramedSize(const M& message) {
    std::vector<uint8_t> frame;
    wire::AppendFrame(frame, message);
    return frame.size();
}

} // namespace

Room::Room(std::string name, wire::RoomSettings settings, bool locked, double streamPhase,
           RoomContext& context)
    : name(std::move(name)), settings(std::move(settings)), locked(locked), streamPhase(streamPhase),
      context(context), relay(context.relay), log(context.log) {
    // Fair shares: however full the room gets, the members' shares together stay within its bounds.
    const size_t seats = std::max<size_t>(this->settings.maxPlayers, 1);
    // With a room bound of 1000 events and 8 seats a member gets 125, or the member limit if that
    // is lower. A maxPlayers of 0 counts as one seat, which keeps the division valid.
    share.events = std::min(context.limits.memberCachedEvents, context.limits.roomCachedEvents / seats);
    share.bytes = std::min(context.limits.memberCachedBytes, context.limits.roomCachedBytes / seats);
}

// Reading clears the flag, so a caller that gets true must pass the change on; several changes
// between two calls are reported as one.
bool Room::TakeSettingsChange() {
    return std::exchange(settingsChanged, false);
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

// The sender must still be a member here, since the log line takes its actor number from the
// session. The reply is framed in the relay's scratch buffer and overwrites any frame still held
// there.
void Room::Refuse(ClientSession& to, std::string_view request, const std::string& reason) {
    log.Info(Topic::Refusals, "Refused {} from {}: {}", request, Who(to), reason);
    relay.Send(to, wire::Refused{std::string(request), reason});
}

// The cost is bytes times receivers: 200 bytes to 9 others cost 1800, and a sender alone in the
// room pays nothing for what goes to others. Callers ask before they change the room, because
// false means the message is dropped. The sender is not told; the drop is only counted and logged.
bool Room::MayRelay(ClientSession& from, std::string_view what, size_t bytes, size_t receivers) {
    const double cost = static_cast<double>(bytes) * static_cast<double>(receivers);
    if (from.relayBudget.Take(cost, context.clock())) {
        return true;
    }
    from.droppedRelays += 1;
    context.droppedRelays += 1;
    log.Info(Topic::Budgets,
             "Dropped {} from {}: beyond what one sender may make the server relay ({} so far)", what,
             Who(from), from.droppedRelays);
    return false;
}

Room::View* Room::FindView(int32_t viewId) {
    if (const auto found = views.find(viewId); found != views.end()) {
        return &found->second;
    }
    // Scene views are not announced to the server, so an id in their range gets an entry,
    // unspawned and without owner, when it is first asked for. Code that must not create one looks
    // in `views` directly.
    if (viewId > 0 && viewId < wire::FirstRoomObjectView) {
        return &views[viewId];
    }
    return nullptr;
}

// ---- Members ----

int32_t Room::NextFreeActor() const {
    // The lowest number no member has: the numbers never run out, however many come and go.
    int32_t actor = 1;
    // Relies on the members coming in ascending order: with 1, 2 and 4 taken, the walk stops at 4
    // and gives 3.
    for (const auto& [taken, member] : members) {
        if (taken != actor) {
            break;
        }
        actor += 1;
    }
    return actor;
}

// The newcomer is added before JoinedRoom is filled, so it finds itself in the player list. It
// gets JoinedRoom first and the replay after it, so that it knows the room and its players before
// objects and calls naming them arrive.
void Room::Join(ClientSession& session, bool created) {
    const int32_t actor = NextFreeActor();
    session.room = this;
    session.actor = actor;
    members.emplace(actor, &session);
    // 0 means the room has no master, as before its first member, so whoever joins then takes the
    // role.
    if (master == 0) {
        master = actor;
    }
    log.Info(Topic::Rooms, "{} {} ({} of {})", Who(session), created ? "created the room" : "joined",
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
    joined.streamPhase = streamPhase;
    relay.Send(session, joined);
    SendToOthers(session, wire::ReliableChannel,
                 relay.Frame(wire::PlayerEntered{wire::PlayerInfo{actor, session.nickName}}));
    ReplayCacheTo(session);
}

void Room::ReplayCacheTo(ClientSession& session) {
    // Scene objects whose ownership moved since the scene was loaded, first: the kept calls that
    // follow are checked against their objects' owners.
    for (const auto& [viewId, view] : views) {
        // Spawned objects are left out here because their replayed Spawned message carries the
        // owner.
        if (!view.spawned && view.owner != 0) {
            relay.Send(session, wire::OwnerChanged{viewId, view.owner});
        }
    }
    cache.ForEach([&](const EventCache::Entry& event) {
        // Calls are replayed as the bytes kept for them. A spawn is framed anew, since its object
        // may have changed hands after it was cached and the newcomer must see the present owner.
        if (!event.isSpawn) {
            relay.Send(session, wire::ReliableChannel, event.frame);
            return;
        }
        const auto view = views.find(event.viewId);
        relay.Send(session, wire::Spawned{view != views.end() ? view->second.owner : 0, event.spawn});
    });
}

// Both go together: a spawn left in the cache would bring the destroyed object back for the next
// newcomer.
void Room::RemoveView(int32_t viewId) {
    views.erase(viewId);
    cache.RemoveView(viewId);
}

// Ownership decides, not who spawned an object: what the actor was given goes with it, and what it
// gave away stays. Scene objects cannot be destroyed, so they fall back to having no owner.
void Room::ReleaseObjectsOf(int32_t actor) {
    std::vector<int32_t> removed;
    for (auto& [viewId, view] : views) {
        // Cleared on every view, or the next member to get this number would inherit the request
        // and could be handed the object.
        std::erase(view.requesters, actor);
        if (view.owner != actor) {
            continue;
        }
        if (view.spawned) {
            // Only noted here, because RemoveView() erases from the map this loop is walking.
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
    // Catches the actor's kept calls on views that remain, such as scene objects and those of
    // other members.
    cache.RemoveCallsOf(actor);
}

void Room::Leave(ClientSession& session) {
    const int32_t actor = session.actor;
    const auto member = members.find(actor);
    // A session that is not in this room, or has already left it, is ignored, so a second call
    // does no harm.
    if (session.room != this || member == members.end() || member->second != &session) {
        return;
    }
    // Erased before anything is sent, so the messages below reach only those who remain.
    members.erase(member);
    tick.Forget(session);
    session.room = nullptr;
    session.actor = 0;
    // A kick left behind would remove whoever joins next under the same number.
    std::erase_if(kicks, [actor](const Kick& kick) { return kick.actor == actor; });
    log.Info(Topic::Rooms, "room '{}': actor {} ('{}', client {}) left ({} remain)", name, actor,
             session.nickName, session.id, members.size());

    ReleaseObjectsOf(actor);
    SendToAll(wire::ReliableChannel, relay.Frame(wire::PlayerLeft{actor}));
    if (master == actor) {
        // The lowest remaining number takes over: when 1 leaves 2 and 5 behind, 2 is master. An
        // empty room goes back to 0, so the next to join becomes master.
        master = members.empty() ? 0 : members.begin()->first;
        if (master != 0) {
            log.Info(Topic::Rooms, "room '{}': actor {} is the master client now", name, master);
            SendToAll(wire::ReliableChannel, relay.Frame(wire::MasterChanged{master}));
        }
    }
}

void Room::SetNickName(ClientSession& from, const std::string& nickName) {
    // The frame lies in the relay's scratch buffer and holds until the next Frame() or typed
    // Send(); nothing between here and SendToAll() may frame another message.
    const std::span<const uint8_t> frame =
        relay.Frame(wire::NickNameChanged{wire::PlayerInfo{from.actor, nickName}});
    if (!MayRelay(from, wire::SetNickName::Name, frame.size(), members.size())) {
        return;
    }
    from.nickName = nickName;
    SendToAll(wire::ReliableChannel, frame);
}

// ---- Properties ----

bool Room::MaySetProperties(const ClientSession& from, const Properties& properties,
                            std::string& reason) const {
    // One forbidden key turns down the whole request, so a change is never applied in part.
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
    // Keys the room already has are overwritten and take no new place. If the limit were 20 and 19
    // were held, one known and one new key would pass, while two new ones would make 21 and be
    // refused.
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
    // The properties move into the message, so from here on they are read from `changed`.
    wire::RoomPropertiesChanged changed{from.actor, std::move(request.properties)};
    const std::span<const uint8_t> frame = relay.Frame(changed);
    if (!MayRelay(from, wire::SetRoomProperties::Name, frame.size(), members.size())) {
        return;
    }
    for (const auto& [key, value] : changed.properties) {
        settings.properties.insert_or_assign(key, value);
    }
    // Picked up by TakeSettingsChange().
    settingsChanged = true;
    SendToAll(wire::ReliableChannel, frame);
}

// ---- Objects ----

bool Room::FitsShare(int32_t account, EventCache::Usage added) const {
    // The room's own objects are bounded by their range of view ids.
    if (account == 0) {
        return true;
    }
    const EventCache::Usage used = cache.UsageOf(account);
    // Both bounds are inclusive: with a share of 100 events and 99 used, one more fits if its
    // bytes do too.
    return used.events + added.events <= share.events && used.bytes + added.bytes <= share.bytes;
}

// View ids are split by number. Those below FirstRoomObjectView belong to the scene, the rest
// below ViewsPerActor to room objects, and each actor has the block starting at its number times
// ViewsPerActor. Were ViewsPerActor 1000, actor 3 could use 3001 to 3999; 3000 is refused because
// the remainder is 0.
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
    // Room objects belong to account 0, which FitsShare() does not limit and which outlasts any
    // member's leaving.
    const int32_t owner = request.roomObject ? 0 : from.actor;
    const wire::Spawned spawned{owner, std::move(request.spawn)};
    const std::span<const uint8_t> frame = relay.Frame(spawned);
    const size_t bytes = frame.size();
    if (!FitsShare(owner, {1, bytes})) {
        Refuse(
            from, wire::Spawn::Name,
            fmt::format("the sender's share of the room's cache ({} objects and calls, {} bytes) is used up",
                        share.events, share.bytes));
        return;
    }
    // The sender gets no copy, so it pays for one receiver less than there are members.
    if (!MayRelay(from, wire::Spawn::Name, bytes, members.size() - 1)) {
        return;
    }
    views[spawned.spawn.viewId] = View{owner, true, {}};
    SendToOthers(from, wire::ReliableChannel, frame);
    // Charged at the size of the framed message, the same figure FitsShare() was asked about.
    cache.AddSpawn(owner, spawned.spawn, bytes);
}

void Room::Destroy(ClientSession& from, int32_t viewId) {
    const auto found = views.find(viewId);
    if (found == views.end() || !found->second.spawned) {
        Refuse(from, wire::Destroy::Name, fmt::format("view {} is no spawned object", viewId));
        return;
    }
    // A room object has owner 0, which no member has, so only the master can destroy it while it
    // is unowned.
    if (found->second.owner != from.actor && from.actor != master) {
        Refuse(from, wire::Destroy::Name,
               fmt::format("view {} belongs to actor {}", viewId, found->second.owner));
        return;
    }
    RemoveView(viewId);
    SendToOthers(from, wire::ReliableChannel, relay.Frame(wire::Destroyed{viewId}));
}

void Room::Call(ClientSession& from, wire::Rpc&& request) {
    const int32_t viewId = request.viewId;
    if (FindView(viewId) == nullptr) {
        log.Info(Topic::Refusals, "Dropped call {} on unknown view {} from {}", request.method, viewId,
                 Who(from));
        return;
    }
    const bool buffered = request.target == wire::RpcTarget::AllBuffered;
    const bool toAll = request.target == wire::RpcTarget::AllViaServer;
    // The number is taken ahead but the counter is raised only once the call is let through. After
    // 4 relayed calls this one carries 5, and if it is dropped the next carries 5 again, so
    // receivers see no gap.
    wire::RpcRelay call{
        from.actor,           viewId, std::move(request.method), request.target, std::move(request.args),
        from.callsRelayed + 1};
    // The live frame and the replay must exist side by side, and a refusal in between would
    // overwrite the relay's scratch buffer, so each has its own.
    std::vector<uint8_t> frame;
    wire::AppendFrame(frame, call);
    // A newcomer was not there when the call went out: its replay carries no number to check.
    std::vector<uint8_t> replay;
    if (buffered) {
        call.sequence = 0;
        wire::AppendFrame(replay, call);
        if (!FitsShare(from.actor, {1, replay.size()})) {
            Refuse(
                from, wire::Rpc::Name,
                fmt::format("the sender's share of the room's cache ({} objects and calls, {} bytes) is used "
                            "up",
                            share.events, share.bytes));
            return;
        }
    }
    if (!MayRelay(from, call.method, frame.size(), toAll ? members.size() : members.size() - 1)) {
        return;
    }
    // Comes after the budget check, so a kick the other clients never received starts no deadline.
    NoteKick(from, call.method, call.args);
    from.callsRelayed += 1;
    if (toAll) {
        SendToAll(wire::ReliableChannel, frame);
    } else {
        SendToOthers(from, wire::ReliableChannel, frame);
    }
    if (buffered) {
        // Kept under the caller's account and the view: it goes when either the caller leaves or
        // the view is removed.
        cache.AddCall(from.actor, viewId, std::move(replay));
    }
}

// The kick is relayed like any other call; this only starts the server's own deadline for it. The
// single argument is the view id of an object the player owns, from which the actor is found.
// Calls from others than the master, unowned views and the master's own are passed over.
void Room::NoteKick(const ClientSession& from, std::string_view method, const std::vector<NetValue>& args) {
    if (method != KickCall || from.actor != master || args.size() != 1) {
        return;
    }
    const auto* viewId = std::get_if<int32_t>(&args.front());
    const auto view = viewId != nullptr ? views.find(*viewId) : views.end();
    if (view == views.end() || view->second.owner == 0 || view->second.owner == master) {
        return;
    }
    const int32_t actor = view->second.owner;
    // A repeated kick keeps the first deadline: the player is removed once.
    if (std::any_of(kicks.begin(), kicks.end(), [actor](const Kick& kick) { return kick.actor == actor; })) {
        return;
    }
    log.Info(Topic::Rooms, "room '{}': the master client kicked actor {}", name, actor);
    kicks.push_back(Kick{actor, context.clock() + context.kickGraceSeconds});
}

// Hands over each due kick once, for the caller to remove the session: due kicks are forgotten
// here, whether or not their member is still found. A deadline equal to `now` is due.
std::vector<ClientSession*> Room::OverdueKicks(double now) {
    std::vector<ClientSession*> overdue;
    for (const Kick& kick : kicks) {
        const auto member = members.find(kick.actor);
        if (kick.deadline <= now && member != members.end() &&
            std::find(overdue.begin(), overdue.end(), member->second) == overdue.end()) {
            overdue.push_back(member->second);
        }
    }
    std::erase_if(kicks, [now](const Kick& kick) { return kick.deadline <= now; });
    return overdue;
}

void Room::Stream(ClientSession& from, wire::Stream&& request) {
    const auto found = views.find(request.viewId);
    const bool sceneView = request.viewId > 0 && request.viewId < wire::FirstRoomObjectView;
    // A scene view without an entry is the master's to stream, and looking it up this way creates
    // none. For other unknown ids -1 matches no sender, as actor numbers start at 1.
    const int32_t owner = found != views.end() ? ActingOwner(found->second) : (sceneView ? master : -1);
    if (owner != from.actor) {
        from.droppedSamples += 1;
        log.Info(Topic::Refusals, "Dropped a stream sample for view {} from {}: not its owner ({} so far)",
                 request.viewId, Who(from), from.droppedSamples);
        return;
    }
    const std::span<const uint8_t> frame =
        relay.Frame(wire::StreamRelay{request.viewId, std::move(request.payload)});
    if (!MayRelay(from, "a stream sample", frame.size(), members.size() - 1)) {
        return;
    }
    SendToOthers(from, wire::StreamChannel, frame);
    // A lone member's sample went to nobody, so it does not call for a tick.
    if (members.size() > 1) {
        tick.Sampled(from, relay.Arrival(), context.tickDeadlineSeconds);
    }
}

void Room::RequestOwnership(ClientSession& from, int32_t viewId) {
    View* view = FindView(viewId);
    if (view == nullptr) {
        Refuse(from, wire::RequestOwnership::Name, fmt::format("view {} does not exist", viewId));
        return;
    }
    const int32_t owner = ActingOwner(*view);
    // Compares the recorded owner, not the acting one, so a member that merely acts for an unowned
    // view can still ask for it.
    if (view->owner == from.actor) {
        Refuse(from, wire::RequestOwnership::Name, fmt::format("view {} is already the sender's", viewId));
        return;
    }
    // Recorded once however often it is repeated, though the owner is notified each time. If the
    // acting owner is no member, the request is kept and nobody is told.
    if (std::find(view->requesters.begin(), view->requesters.end(), from.actor) == view->requesters.end()) {
        view->requesters.push_back(from.actor);
    }
    if (const auto member = members.find(owner); member != members.end()) {
        relay.Send(*member->second, wire::OwnershipRequested{viewId, from.actor});
    }
}

// An object goes only to someone who asked for it, and leaving withdraws the asking, so the new
// owner is a member. Its cached spawn will count against that member's share, which must have room
// for it.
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
    } else if (!FitsShare(request.newOwner, cache.SpawnUsage(request.viewId))) {
        reason = fmt::format("actor {}'s share of the room's cache is used up", request.newOwner);
    }
    if (!reason.empty()) {
        Refuse(from, wire::TransferOwnership::Name, reason);
        return;
    }
    view->owner = request.newOwner;
    // The other requests lapse with the transfer; those members have to ask the new owner again.
    view->requesters.clear();
    // The cache account must follow the owner, or the old owner would go on paying for an object
    // it no longer has.
    cache.MoveSpawn(request.viewId, request.newOwner);
    log.Info(Topic::Rooms, "room '{}': view {} now belongs to actor {}", name, request.viewId,
             request.newOwner);
    SendToAll(wire::ReliableChannel, relay.Frame(wire::OwnerChanged{request.viewId, request.newOwner}));
}

} // namespace ruckus
