// Drives the room service with random sequences of well-formed requests from several
// connections (connect, join, leave, kick, create, properties, spawns, buffered calls,
// ownership, floods, silence, disconnect), on a clock that moves only when the input says so,
// and checks after every step that the rooms are consistent: player counts, a master present,
// caches within their bounds, every session where its room says it is. Everything the service
// sends must decode as the client would decode it.

#include "RoomService.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ruckus;

constexpr size_t Slots = 6;
/// Few names, so that requests meet the same rooms, addresses and views.
constexpr std::array<const char*, 3> RoomNames{"a", "b", "c"};
// Three addresses for six slots: once more than three are connected, at least two share an address
// and so meet the limits kept per address.
constexpr std::array<const char*, 3> Hosts{"10.0.0.1", "10.0.0.2", "10.0.0.3"};
constexpr std::array<const char*, 3> Passwords{"", "pw", "x"};

// The abort is what makes the fuzzer keep the input as a failure; the text only tells which rule
// broke.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "room service invariant broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

/// The input, read a byte at a time; zeros once it is used up.
class Input {
public:
    // Keeps a view of the fuzzer's bytes without copying them, so it must not outlive the call
    // that got them.
    explicit Input(std::span<const uint8_t> bytes) : bytes(bytes) {}
    bool More() const { return position < bytes.size(); }
    uint8_t Byte() { return position < bytes.size() ? bytes[position++] : 0; }
    template <class T>
    const T& Pick(const T* items, size_t count) {
        // Any byte gives a valid index, as long as count is not 0: with three items, byte 200
        // picks index 2.
        return items[Byte() % count];
    }

private:
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

/// Checks what the service hands over, and plays links that go quiet.
class FakeTransport final : public SessionTransport {
public:
    void Deliver(ClientSession& session) override {
        // Empties the outbox and decodes each packet as a client would. A frame that cannot be
        // read ends the run through OnMalformed.
        session.outbox.Drain([](uint8_t, std::span<const uint8_t> packet) {
            Decoded decoded;
            wire::DecodePacket<wire::ToClient>(packet, decoded);
        });
    }
    // Only notes the id. The main loop reports the link as gone after the flush, so a session is
    // not removed while the service is still working on it.
    void CloseAfterDelivery(ClientSession& session) override { closing.push_back(session.id); }
    void Drop(ClientSession&) override {}
    void SendDelivered() override {}
    double StampSeconds() const override { return 0; }
    double QuietSeconds(const ClientSession& session) const override {
        for (const uint64_t id : quiet) {
            if (id == session.id) {
                // Far beyond the two-second peer timeout set in FuzzOptions. Ids are never taken
                // off the list, so a link that went quiet stays quiet.
                return 1e9;
            }
        }
        return 0;
    }
    size_t BacklogBytes(const ClientSession&) const override { return 0; }
    void AddFigures(wire::ServerStats&) const override {}

    std::vector<uint64_t> quiet;
    std::vector<uint64_t> closing;

private:
    struct Decoded {
        // Takes every kind of message and ignores what it says, since only whether it can be read
        // matters here.
        template <class M>
        void On(M&&) {}
        void OnMalformed(const wire::FrameProblem&) { Fail("the service sent a frame no client can read"); }
    };
};

// Lives outside the input's own state, so it runs on from one input to the next and never goes
// back. Each input still gets a new service, which starts at the time reached so far.
double fakeNow = 1000;

ServerOptions FuzzOptions() {
    ServerOptions options;
    options.peerTimeoutMs = 2000;
    options.kickGraceSeconds = 0.5;
    options.roomListIntervalSeconds = 0.1;
    // Small bounds, so that a short input reaches them.
    options.limits.roomCachedEvents = 40;
    // The members' bounds add up to more than the room's: four members with 12 events each would
    // make 48, against 40 for the room. Both kinds of bound can therefore be reached.
    options.limits.roomCachedBytes = 4096;
    options.limits.memberCachedEvents = 12;
    options.limits.memberCachedBytes = 2048;
    options.limits.frames = {50, 100};
    options.limits.relayBytes = {2000, 8000};
    options.limits.addressPasswords = {2, 5, 0.5, 4};
    options.limits.roomPasswords = {3, 5, 0.5, 4};
    // So high that the limit on log lines does not come into play.
    options.limits.logLinesPerTopic = {1e9, 1e9};
    return options;
}

// Checks one room from the inside: it has members, a master among them and no more than its
// maximum, each member points back to it, and its cache adds up.
void CheckRoom(const Room& room, const RoomService& service) {
    Check(!room.IsEmpty(), "an empty room lives on");
    Check(room.PlayerCount() <= room.MaxPlayers(), "a room holds more than its maximum");
    Check(room.Members().contains(room.MasterActor()), "a room's master is no member");
    // Starts with what is booked under actor 0, the share that belongs to no member, and adds each
    // member's usage to it. If actor 0 has 3 events and two members have 5 and 2, the total must
    // be 10; an entry left under an actor who is gone would make it larger.
    EventCache::Usage accounted = room.Cache().UsageOf(0);
    for (const auto& [actor, member] : room.Members()) {
        Check(service.Sessions().contains(member->id), "a member is no session");
        Check(member->room == &room && member->actor == actor, "a member does not know its room");
        const EventCache::Usage used = room.Cache().UsageOf(actor);
        Check(used.events <= room.MemberShare().events && used.bytes <= room.MemberShare().bytes,
              "a member holds more than its share of the cache");
        accounted.events += used.events;
        accounted.bytes += used.bytes;
    }
    const EventCache::Usage total = room.Cache().Total();
    Check(total.events == accounted.events && total.bytes == accounted.bytes,
          "the cache holds what no member accounts for");
    Check(total.events == room.Cache().Size(), "the cache miscounts its entries");
    const ServerLimits& limits = service.Options().limits;
    // The room's own objects (at most 500 view ids) come on top of the members' shares.
    Check(total.events <= limits.roomCachedEvents + wire::ViewsPerActor - wire::FirstRoomObjectView,
          "the cache is over its bound");
}

// Checks the links between rooms and sessions from both sides. CheckRoom goes from each room to
// its members, and the second loop goes from each session to its room.
void CheckService(const RoomService& service) {
    size_t members = 0;
    for (const auto& [version, lobby] : service.Lobbies()) {
        for (const auto& room : lobby->Rooms()) {
            CheckRoom(*room, service);
            members += room->PlayerCount();
        }
        for (const ClientSession* browser : lobby->Members()) {
            Check(browser->inLobby && browser->room == nullptr, "a lobby member is in a room");
        }
    }
    size_t seated = 0;
    for (const auto& [id, session] : service.Sessions()) {
        if (session->room != nullptr) {
            seated += 1;
            const auto member = session->room->Members().find(session->actor);
            Check(member != session->room->Members().end() && member->second == session.get(),
                  "a session's room does not hold it");
        }
    }
    // Catches what the checks on single links cannot: a session seated in a room that no lobby
    // lists any more would be counted here but not among the members.
    Check(seated == members, "the player counts and the seated sessions differ");
}

/// Appends one request of the kind the input picks to the slot's packet.
void AddRequest(Input& input, const ClientSession* session, std::vector<uint8_t>& packet) {
    const int32_t actor = session != nullptr ? session->actor : 0;
    const int32_t ownView = actor * wire::ViewsPerActor + 1 + input.Byte() % 4;
    // Half of the time this is the sender's own view, otherwise one from a small range that may
    // belong to someone else or to nobody. The values 3 and 2 give 3 * 1000 + 1 + 2 = 3003.
    const int32_t anyView = input.Byte() % 2 == 0
                                ? ownView
                                : static_cast<int32_t>(input.Byte() % 8) * 1000 + 1 + input.Byte() % 4;
    switch (input.Byte() % 16) {
    case 0:
        wire::AppendFrame(packet, wire::JoinLobby{});
        break;
    case 1: {
        wire::RoomSettings settings;
        settings.maxPlayers = input.Byte() % 5;
        if (input.Byte() % 2 == 0) {
            // The map runs from -2 to 37, so negative numbers get tried too, and the mode from 0
            // to 15.
            settings.properties = {{"mode", static_cast<int32_t>(input.Byte() % 16)},
                                   {"map", static_cast<int32_t>(input.Byte() % 40) - 2}};
        }
        settings.properties["pass"] = std::string(input.Pick(Passwords.data(), Passwords.size()));
        settings.listedKeys = {"mode", "map"};
        wire::AppendFrame(
            packet, wire::CreateRoom{std::string(input.Pick(RoomNames.data(), RoomNames.size())), settings});
        break;
    }
    // Name and password come from the same short lists that CreateRoom uses, so some attempts
    // match an existing room and others miss its name or its password.
    case 2:
        wire::AppendFrame(packet, wire::JoinRoom{input.Pick(RoomNames.data(), RoomNames.size()),
                                                 input.Pick(Passwords.data(), Passwords.size())});
        break;
    case 3:
        wire::AppendFrame(packet, wire::JoinRandomRoom{{}, static_cast<uint8_t>(input.Byte() % 5), {}});
        break;
    case 4:
        wire::AppendFrame(packet, wire::LeaveRoom{});
        break;
    case 5:
        // One time in four the view id is 500 to 503 instead of one of the sender's own. The text
        // is up to 255 characters long, so a few spawns are enough to press on the cache's byte
        // bounds.
        wire::AppendFrame(
            packet, wire::Spawn{wire::SpawnInfo{input.Byte() % 4 == 0 ? 500 + input.Byte() % 4 : ownView,
                                                "Thing",
                                                {},
                                                {},
                                                0,
                                                {std::string(input.Byte(), 'd')}},
                                input.Byte() % 4 == 0});
        break;
    case 6:
        wire::AppendFrame(packet, wire::Destroy{anyView});
        break;
    // Two of the sixteen values lead here, which makes these calls twice as frequent as most other
    // requests. The target varies over four values and the argument over lengths up to 255.
    case 7:
    case 8: {
        const auto target = static_cast<wire::RpcTarget>(input.Byte() % 4);
        std::vector<NetValue> args{std::string(input.Byte(), 'r')};
        wire::AppendFrame(packet, wire::Rpc{anyView, "Sync", target, args, 0});
        break;
    }
    case 9:
        // A kick travels as an ordinary call by name, with a view id as its argument. That id may
        // be the sender's own, another's or nobody's.
        wire::AppendFrame(packet, wire::Rpc{7, "KickPlayer", wire::RpcTarget::All, {anyView}, 0});
        break;
    case 10:
        wire::AppendFrame(packet, wire::Stream{anyView, std::vector<uint8_t>(input.Byte() % 64, 1)});
        break;
    case 11:
        wire::AppendFrame(packet, wire::RequestOwnership{anyView});
        break;
    case 12:
        // The new owner is an actor from 0 to 5, who need not be in the room.
        wire::AppendFrame(packet, wire::TransferOwnership{anyView, static_cast<int32_t>(input.Byte() % 6)});
        break;
    case 13:
        // Sets two properties at once. The first has one of three names, so that later requests
        // overwrite earlier values.
        wire::AppendFrame(packet,
                          wire::SetRoomProperties{{{"k" + std::to_string(input.Byte() % 3), int32_t{1}},
                                                   {input.Byte() % 2 == 0 ? "starttime" : "x", int32_t{2}}}});
        break;
    case 14:
        wire::AppendFrame(packet, wire::SetNickName{std::string(input.Byte() % 8, 'n')});
        break;
    default:
        wire::AppendFrame(packet, input.Byte() % 2 == 0 ? wire::StatsRequest{} : wire::StatsRequest{});
        wire::AppendFrame(packet, wire::Ping{1.0});
        break;
    }
}

} // namespace

// Runs once before the first input and keeps everything below errors out of the log, as refused
// requests are normal here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetPrintLevel(LogType::Error);
    return 0;
}

// Plays one input as a list of steps. Each takes a byte for the slot and a byte for the action,
// plus what the action itself reads. An input that ends within a step is completed with zeros: a
// lone last byte 4 means slot 4 and action 0, a connect.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared before the service, so it is destroyed after it and stays valid for as long as the
    // service may use it.
    FakeTransport transport;
    RoomService service(FuzzOptions(), transport, [] { return fakeNow; });
    // Sessions by id: the service may drop one at any time, and a pointer would dangle.
    std::array<uint64_t, Slots> ids{};
    std::array<std::vector<uint8_t>, Slots> packets;
    const auto sessionOf = [&](size_t slot) -> ClientSession* {
        const auto found = service.Sessions().find(ids[slot]);
        return found != service.Sessions().end() ? found->second.get() : nullptr;
    };
    Input input({data, size});
    while (input.More()) {
        const size_t slot = input.Byte() % Slots;
        ClientSession* session = sessionOf(slot);
        switch (input.Byte() % 8) {
        case 0:
            if (session == nullptr) {
                const ClientSession* added = service.Connect("peer", input.Pick(Hosts.data(), Hosts.size()));
                ids[slot] = added != nullptr ? added->id : 0;
                // Throws away requests gathered while the slot had no session, so that the Hello
                // comes first in the new connection's packet.
                packets[slot].clear();
                wire::AppendFrame(packets[slot], wire::Hello{wire::ProtocolVersion, "v1", "p"});
            }
            break;
        case 1:
        case 2:
        case 3:
            AddRequest(input, session, packets[slot]);
            break;
        case 4:
            // Several requests may wait and go in one packet, as a client's tick sends them.
            if (session != nullptr && !packets[slot].empty()) {
                // The service may drop the session during this call, so the pointer is not used
                // afterwards. The packet buffer belongs to the slot and can still be cleared.
                service.Receive(*session, packets[slot], fakeNow);
                packets[slot].clear();
            }
            break;
        case 5:
            if (session != nullptr) {
                // The slot keeps the old id. Once the service has let the session go, sessionOf
                // finds nothing under it and the slot can connect again.
                service.Disconnected(*session);
            }
            break;
        case 6:
            if (session != nullptr) {
                transport.quiet.push_back(session->id);
            }
            break;
        default:
            // Moves the clock by 0 to 1.55 s, so two large steps are enough to pass the two-second
            // timeout. The timers run before the flush, so what they cause to be sent is delivered
            // in the same step.
            fakeNow += (input.Byte() % 32) * 0.05;
            service.RunTimers();
            service.Flush();
            // The links the service closed are gone now.
            for (const uint64_t id : std::exchange(transport.closing, {})) {
                if (const auto found = service.Sessions().find(id); found != service.Sessions().end()) {
                    service.Disconnected(*found->second);
                }
            }
            break;
        }
        CheckService(service);
    }
    // Sends what is still waiting, so that the output of the last steps is decoded as well.
    service.Flush();
    return 0;
}
