#pragma once

#include "platform/net/WireCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The room protocol between ruckus-server and the game, declared once: every message with its
// kind, its fields in wire order and their bounds. Encoding, decoding and the bounds checks of
// both sides come from these declarations (WireCodec.h, MessageCodec.h).
//
// A packet is a sequence of frames; a frame is a varint byte count, the kind byte and the fields.
// Channel 0 is reliable and ordered (everything but samples and clock pings), channel 1 carries
// stream samples unreliably and sequenced, channel 2 the clock pings.

namespace ruckus::wire {

/// Bumped whenever a message changes shape; the server refuses clients of another protocol.
inline constexpr uint32_t ProtocolVersion = 4;

inline constexpr uint8_t ReliableChannel = 0;
inline constexpr uint8_t StreamChannel = 1;
inline constexpr uint8_t ClockChannel = 2;
inline constexpr uint8_t ChannelCount = 3;

/// How long each side may hold the transport's acknowledgements for a datagram of its own to carry
/// them: a client for its next sample (a little over a stream period), the server for a room's
/// tick or its transport's next run. Each side's resend timer allows for the other's hold.
inline constexpr double ClientAcknowledgementHoldSeconds = 0.15;
inline constexpr double ServerAcknowledgementHoldSeconds = 0.01;

/// View ids: actor n owns n * 1000 + 1 up to n * 1000 + 999. Below 1000 lie the objects of the
/// room, which the master client acts for: 1 to 499 are placed in the scene (fixed ids, equal on
/// every client), 500 to 999 are spawned by the master client at run time.
inline constexpr int32_t ViewsPerActor = 1000;
inline constexpr int32_t FirstRoomObjectView = 500;
/// The highest actor number whose view ids still fit in 32 bits.
inline constexpr int32_t MaxActor = 2'000'000;

/// Room property keys with rules of their own.
inline constexpr std::string_view ModeKey = "mode";
inline constexpr std::string_view MapKey = "map";
inline constexpr std::string_view StartTimeKey = "starttime";
inline constexpr std::string_view ZombieStartTimeKey = "zstarttime";
/// The game numbers its modes and maps from 0; a room's "mode" and "map" name one of them, or
/// the room has neither.
inline constexpr int32_t ModeCount = 13;
inline constexpr int32_t MapCount = 34;

namespace limit {
inline constexpr Limit Name{0, 64};
inline constexpr Limit Password{0, 64};
inline constexpr Limit Text{0, 256};
inline constexpr Limit RoomProperties{32, 512};
inline constexpr Limit ListedKeys{8, PropertyKeyBytes};
inline constexpr Limit Arguments{16, 1024};
inline constexpr Limit InstantiationData{16, 256};
/// The bytes of one stream sample: the values its owner writes, in order, untagged.
inline constexpr Limit StreamPayload{256, 0};
inline constexpr Limit Rooms{20000, 0};
inline constexpr Limit Players{255, 0};
/// Rooms a random join is to pass over.
inline constexpr Limit ExcludedRooms{16, Name.maxBytes};
inline constexpr Limit SeatToken{0, 64};
inline constexpr Limit LatencyBuckets{256, 0};
} // namespace limit

enum class MessageKind : uint8_t {
    // Client to server.
    Hello = 1,
    Ping = 2,
    JoinLobby = 3,
    CreateRoom = 4,
    JoinRandomRoom = 5,
    JoinRoom = 6,
    LeaveRoom = 7,
    SetNickName = 8,
    SetRoomProperties = 9,
    Spawn = 10,
    Destroy = 11,
    Rpc = 12,
    Stream = 13,
    RequestOwnership = 14,
    TransferOwnership = 15,
    StatsRequest = 16,
    TakeSeat = 17,
    // Server to client.
    Welcome = 64,
    Refused = 65,
    Pong = 66,
    JoinedLobby = 67,
    RoomList = 68,
    JoinFailed = 69,
    JoinedRoom = 70,
    LeftRoom = 71,
    PlayerEntered = 72,
    PlayerLeft = 73,
    MasterChanged = 74,
    NickNameChanged = 75,
    RoomPropertiesChanged = 76,
    Spawned = 77,
    Destroyed = 78,
    RpcRelay = 79,
    StreamRelay = 80,
    OwnershipRequested = 81,
    OwnerChanged = 82,
    Stats = 83,
    SeatPromised = 84,
};

/// Who receives a remote call. All and AllBuffered run on the sender at once and reach the others
/// through the server; AllViaServer reaches everyone, the sender too, in the server's order.
enum class RpcTarget : uint8_t { All, Others, AllBuffered, AllViaServer, Count };

/// Which request a JoinFailed answers.
enum class JoinOperation : uint8_t { Random, ByName, Create, Count };

enum class JoinError : uint8_t {
    NoMatch,
    NoSuchRoom,
    RoomFull,
    RoomClosed,
    WrongPassword,
    NameTaken,
    AlreadyInRoom,
    NotInLobbyState,
    InvalidRequest,
    ServerFull,
    /// Too many wrong passwords from the address or at the room: the next try must wait.
    TryLater,
    Count
};

// ---- Records inside messages ----

struct RoomInfo {
    std::string name;
    uint8_t playerCount = 0;
    uint8_t maxPlayers = 0;
    bool isOpen = true;
    /// The room has a password. The password itself never leaves the server.
    bool isLocked = false;
    /// Only the lobby-listed keys.
    Properties properties;

    static constexpr auto Fields() {
        return std::tuple{Field{"name", &RoomInfo::name, limit::Name},
                          Field{"playerCount", &RoomInfo::playerCount},
                          Field{"maxPlayers", &RoomInfo::maxPlayers},
                          Field{"isOpen", &RoomInfo::isOpen},
                          Field{"isLocked", &RoomInfo::isLocked},
                          Field{"properties", &RoomInfo::properties, limit::RoomProperties}};
    }
};

struct RoomSettings {
    /// 0 asks for the largest room the server allows.
    uint8_t maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    /// Initial properties; a "pass" entry becomes the room's password.
    Properties properties;
    std::vector<std::string> listedKeys;

    static constexpr auto Fields() {
        return std::tuple{Field{"maxPlayers", &RoomSettings::maxPlayers},
                          Field{"isVisible", &RoomSettings::isVisible},
                          Field{"isOpen", &RoomSettings::isOpen},
                          Field{"properties", &RoomSettings::properties, limit::RoomProperties},
                          Field{"listedKeys", &RoomSettings::listedKeys, limit::ListedKeys}};
    }
};

struct PlayerInfo {
    int32_t actor = 0;
    std::string nickName;

    static constexpr auto Fields() {
        return std::tuple{Field{"actor", &PlayerInfo::actor},
                          Field{"nickName", &PlayerInfo::nickName, limit::Name}};
    }
};

struct SpawnInfo {
    int32_t viewId = 0;
    std::string resource;
    Vector3 position;
    Quaternion rotation;
    uint8_t group = 0;
    std::vector<NetValue> data;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &SpawnInfo::viewId},
                          Field{"resource", &SpawnInfo::resource, limit::Name},
                          Field{"position", &SpawnInfo::position},
                          Field{"rotation", &SpawnInfo::rotation},
                          Field{"group", &SpawnInfo::group},
                          Field{"data", &SpawnInfo::data, limit::InstantiationData}};
    }
};

struct ServerStats {
    double uptimeSeconds = 0;
    double cpuSeconds = 0;
    /// Messages handed to a receiver: one relayed call to nine players counts nine.
    uint64_t deliveries = 0;
    uint64_t receivedMessages = 0;
    uint64_t datagramsSent = 0;
    uint64_t bytesSent = 0;
    uint64_t malformedMessages = 0;
    uint32_t clients = 0;
    uint32_t rooms = 0;
    uint32_t peakRooms = 0;
    uint64_t peakMemoryBytes = 0;
    uint64_t residentMemoryBytes = 0;
    /// From a message's arrival to the hand-over of the datagram that carries it on, microseconds.
    double relayMedianMicros = 0;
    double relayP99Micros = 0;
    /// Packets and frames dropped beyond their connection's budget or their sender's relay allowance.
    uint64_t droppedFrames = 0;
    /// Connections closed for going on beyond their budget or never reading.
    uint64_t budgetClosures = 0;
    /// Log lines left out for coming too fast.
    uint64_t logLinesLeftOut = 0;
    /// The shards these figures add up: every worker thread of the process.
    uint32_t shards = 1;
    /// The bucket counts behind the two percentiles (see LatencyHistogram::Counts), so that a
    /// client can take the percentiles of any stretch between two requests.
    std::vector<uint64_t> relayLatencyCounts;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"uptimeSeconds", &ServerStats::uptimeSeconds},
            Field{"cpuSeconds", &ServerStats::cpuSeconds},
            Field{"deliveries", &ServerStats::deliveries},
            Field{"receivedMessages", &ServerStats::receivedMessages},
            Field{"datagramsSent", &ServerStats::datagramsSent},
            Field{"bytesSent", &ServerStats::bytesSent},
            Field{"malformedMessages", &ServerStats::malformedMessages},
            Field{"clients", &ServerStats::clients},
            Field{"rooms", &ServerStats::rooms},
            Field{"peakRooms", &ServerStats::peakRooms},
            Field{"peakMemoryBytes", &ServerStats::peakMemoryBytes},
            Field{"residentMemoryBytes", &ServerStats::residentMemoryBytes},
            Field{"relayMedianMicros", &ServerStats::relayMedianMicros},
            Field{"relayP99Micros", &ServerStats::relayP99Micros},
            Field{"droppedFrames", &ServerStats::droppedFrames},
            Field{"budgetClosures", &ServerStats::budgetClosures},
            Field{"logLinesLeftOut", &ServerStats::logLinesLeftOut},
            Field{"shards", &ServerStats::shards},
            Field{"relayLatencyCounts", &ServerStats::relayLatencyCounts, limit::LatencyBuckets}};
    }
};

// ---- Client to server ----

struct Hello {
    static constexpr MessageKind Kind = MessageKind::Hello;
    static constexpr std::string_view Name = "Hello";
    uint32_t protocol = ProtocolVersion;
    /// Clients meet only clients with the same game version.
    std::string gameVersion;
    std::string nickName;

    static constexpr auto Fields() {
        return std::tuple{Field{"protocol", &Hello::protocol},
                          Field{"gameVersion", &Hello::gameVersion, limit::Name},
                          Field{"nickName", &Hello::nickName, limit::Name}};
    }
};

struct Ping {
    static constexpr MessageKind Kind = MessageKind::Ping;
    static constexpr std::string_view Name = "Ping";
    double clientTime = 0;

    static constexpr auto Fields() { return std::tuple{Field{"clientTime", &Ping::clientTime}}; }
};

struct JoinLobby {
    static constexpr MessageKind Kind = MessageKind::JoinLobby;
    static constexpr std::string_view Name = "JoinLobby";

    static constexpr auto Fields() { return std::tuple{}; }
};

struct CreateRoom {
    static constexpr MessageKind Kind = MessageKind::CreateRoom;
    static constexpr std::string_view Name = "CreateRoom";
    /// None lets the server choose a unique name.
    std::optional<std::string> name;
    RoomSettings settings;

    static constexpr auto Fields() {
        return std::tuple{Field{"name", &CreateRoom::name, limit::Name},
                          Field{"settings", &CreateRoom::settings}};
    }
};

struct JoinRandomRoom {
    static constexpr MessageKind Kind = MessageKind::JoinRandomRoom;
    static constexpr std::string_view Name = "JoinRandomRoom";
    /// Properties the room must have; "pass" can only ask for a room without a password.
    Properties expected;
    /// 0 accepts any maximum.
    uint8_t expectedMaxPlayers = 0;
    /// Rooms not to enter (the client could not play them, or keeps coming back to them).
    std::vector<std::string> excluded;

    static constexpr auto Fields() {
        return std::tuple{Field{"expected", &JoinRandomRoom::expected, limit::RoomProperties},
                          Field{"expectedMaxPlayers", &JoinRandomRoom::expectedMaxPlayers},
                          Field{"excluded", &JoinRandomRoom::excluded, limit::ExcludedRooms}};
    }
};

struct JoinRoom {
    static constexpr MessageKind Kind = MessageKind::JoinRoom;
    static constexpr std::string_view Name = "JoinRoom";
    std::string name;
    /// The typed password, checked by the server.
    std::string password;

    static constexpr auto Fields() {
        return std::tuple{Field{"name", &JoinRoom::name, limit::Name},
                          Field{"password", &JoinRoom::password, limit::Password}};
    }
};

struct LeaveRoom {
    static constexpr MessageKind Kind = MessageKind::LeaveRoom;
    static constexpr std::string_view Name = "LeaveRoom";

    static constexpr auto Fields() { return std::tuple{}; }
};

struct SetNickName {
    static constexpr MessageKind Kind = MessageKind::SetNickName;
    static constexpr std::string_view Name = "SetNickName";
    std::string nickName;

    static constexpr auto Fields() {
        return std::tuple{Field{"nickName", &SetNickName::nickName, limit::Name}};
    }
};

struct SetRoomProperties {
    static constexpr MessageKind Kind = MessageKind::SetRoomProperties;
    static constexpr std::string_view Name = "SetRoomProperties";
    Properties properties;

    static constexpr auto Fields() {
        return std::tuple{Field{"properties", &SetRoomProperties::properties, limit::RoomProperties}};
    }
};

struct Spawn {
    static constexpr MessageKind Kind = MessageKind::Spawn;
    static constexpr std::string_view Name = "Spawn";
    /// The view id comes from the sender's own range (or the room range for a room object).
    SpawnInfo spawn;
    /// Owned by the room rather than the sender; only the master client may create one.
    bool roomObject = false;

    static constexpr auto Fields() {
        return std::tuple{Field{"spawn", &Spawn::spawn}, Field{"roomObject", &Spawn::roomObject}};
    }
};

struct Destroy {
    static constexpr MessageKind Kind = MessageKind::Destroy;
    static constexpr std::string_view Name = "Destroy";
    int32_t viewId = 0;

    static constexpr auto Fields() { return std::tuple{Field{"viewId", &Destroy::viewId}}; }
};

struct Rpc {
    static constexpr MessageKind Kind = MessageKind::Rpc;
    static constexpr std::string_view Name = "Rpc";
    int32_t viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    std::vector<NetValue> args;
    /// The sender's count of the calls it sent (0: not numbered), so the server can tell a lost one.
    uint32_t sequence = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &Rpc::viewId}, Field{"method", &Rpc::method, limit::Name},
                          Field{"target", &Rpc::target}, Field{"args", &Rpc::args, limit::Arguments},
                          Field{"sequence", &Rpc::sequence}};
    }
};

/// A state stream sample. Its values carry no tags: the readers know what the owner writes, and
/// samples go out ten times a second to every other player.
struct Stream {
    static constexpr MessageKind Kind = MessageKind::Stream;
    static constexpr std::string_view Name = "Stream";
    int32_t viewId = 0;
    std::vector<uint8_t> payload;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &Stream::viewId},
                          Field{"payload", &Stream::payload, limit::StreamPayload}};
    }
};

struct RequestOwnership {
    static constexpr MessageKind Kind = MessageKind::RequestOwnership;
    static constexpr std::string_view Name = "RequestOwnership";
    int32_t viewId = 0;

    static constexpr auto Fields() { return std::tuple{Field{"viewId", &RequestOwnership::viewId}}; }
};

struct TransferOwnership {
    static constexpr MessageKind Kind = MessageKind::TransferOwnership;
    static constexpr std::string_view Name = "TransferOwnership";
    int32_t viewId = 0;
    int32_t newOwner = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &TransferOwnership::viewId},
                          Field{"newOwner", &TransferOwnership::newOwner}};
    }
};

struct StatsRequest {
    static constexpr MessageKind Kind = MessageKind::StatsRequest;
    static constexpr std::string_view Name = "StatsRequest";

    static constexpr auto Fields() { return std::tuple{}; }
};

/// Presents the token of a seat another server's lobby promised (SeatPromised) to the server
/// that holds the room; it answers as it answers a join: JoinedRoom or JoinFailed.
struct TakeSeat {
    static constexpr MessageKind Kind = MessageKind::TakeSeat;
    static constexpr std::string_view Name = "TakeSeat";
    /// The request the seat answers, for the failure's event.
    JoinOperation operation = JoinOperation::ByName;
    std::string token;

    static constexpr auto Fields() {
        return std::tuple{Field{"operation", &TakeSeat::operation},
                          Field{"token", &TakeSeat::token, limit::SeatToken}};
    }
};

// ---- Server to client ----

struct Welcome {
    static constexpr MessageKind Kind = MessageKind::Welcome;
    static constexpr std::string_view Name = "Welcome";
    double serverTime = 0;
    /// The client pings at least this often; a client silent for several of these is dropped.
    double keepAliveSeconds = 1;

    static constexpr auto Fields() {
        return std::tuple{Field{"serverTime", &Welcome::serverTime},
                          Field{"keepAliveSeconds", &Welcome::keepAliveSeconds}};
    }
};

/// A request the server did not carry out, and why.
struct Refused {
    static constexpr MessageKind Kind = MessageKind::Refused;
    static constexpr std::string_view Name = "Refused";
    std::string request;
    std::string reason;

    static constexpr auto Fields() {
        return std::tuple{Field{"request", &Refused::request, limit::Name},
                          Field{"reason", &Refused::reason, limit::Text}};
    }
};

struct Pong {
    static constexpr MessageKind Kind = MessageKind::Pong;
    static constexpr std::string_view Name = "Pong";
    double clientTime = 0;
    double serverTime = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"clientTime", &Pong::clientTime}, Field{"serverTime", &Pong::serverTime}};
    }
};

struct JoinedLobby {
    static constexpr MessageKind Kind = MessageKind::JoinedLobby;
    static constexpr std::string_view Name = "JoinedLobby";

    static constexpr auto Fields() { return std::tuple{}; }
};

/// The whole list of visible rooms, sent on joining the lobby and whenever it changes.
struct RoomList {
    static constexpr MessageKind Kind = MessageKind::RoomList;
    static constexpr std::string_view Name = "RoomList";
    std::vector<RoomInfo> rooms;

    static constexpr auto Fields() { return std::tuple{Field{"rooms", &RoomList::rooms, limit::Rooms}}; }
};

struct JoinFailed {
    static constexpr MessageKind Kind = MessageKind::JoinFailed;
    static constexpr std::string_view Name = "JoinFailed";
    JoinOperation operation = JoinOperation::Random;
    JoinError error = JoinError::NoMatch;
    std::string message;

    static constexpr auto Fields() {
        return std::tuple{Field{"operation", &JoinFailed::operation}, Field{"error", &JoinFailed::error},
                          Field{"message", &JoinFailed::message, limit::Text}};
    }
};

/// The room as the joiner sees it. The cached spawns and buffered calls follow at once.
struct JoinedRoom {
    static constexpr MessageKind Kind = MessageKind::JoinedRoom;
    static constexpr std::string_view Name = "JoinedRoom";
    std::string name;
    /// The joiner created the room.
    bool created = false;
    int32_t localActor = 0;
    int32_t masterActor = 0;
    uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool isLocked = false;
    Properties properties;
    std::vector<std::string> listedKeys;
    std::vector<PlayerInfo> players;
    /// Where in each period of the stream rate the room's members send their samples, as a
    /// fraction of the period: rooms tick at different moments, so the server is never handed
    /// every room's tick at once.
    double streamPhase = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"name", &JoinedRoom::name, limit::Name},
                          Field{"created", &JoinedRoom::created},
                          Field{"localActor", &JoinedRoom::localActor},
                          Field{"masterActor", &JoinedRoom::masterActor},
                          Field{"maxPlayers", &JoinedRoom::maxPlayers},
                          Field{"isOpen", &JoinedRoom::isOpen},
                          Field{"isVisible", &JoinedRoom::isVisible},
                          Field{"isLocked", &JoinedRoom::isLocked},
                          Field{"properties", &JoinedRoom::properties, limit::RoomProperties},
                          Field{"listedKeys", &JoinedRoom::listedKeys, limit::ListedKeys},
                          Field{"players", &JoinedRoom::players, limit::Players},
                          Field{"streamPhase", &JoinedRoom::streamPhase}};
    }
};

struct LeftRoom {
    static constexpr MessageKind Kind = MessageKind::LeftRoom;
    static constexpr std::string_view Name = "LeftRoom";

    static constexpr auto Fields() { return std::tuple{}; }
};

struct PlayerEntered {
    static constexpr MessageKind Kind = MessageKind::PlayerEntered;
    static constexpr std::string_view Name = "PlayerEntered";
    PlayerInfo player;

    static constexpr auto Fields() { return std::tuple{Field{"player", &PlayerEntered::player}}; }
};

/// The player's objects are gone with it; the server sends no Destroyed for them.
struct PlayerLeft {
    static constexpr MessageKind Kind = MessageKind::PlayerLeft;
    static constexpr std::string_view Name = "PlayerLeft";
    int32_t actor = 0;

    static constexpr auto Fields() { return std::tuple{Field{"actor", &PlayerLeft::actor}}; }
};

struct MasterChanged {
    static constexpr MessageKind Kind = MessageKind::MasterChanged;
    static constexpr std::string_view Name = "MasterChanged";
    int32_t actor = 0;

    static constexpr auto Fields() { return std::tuple{Field{"actor", &MasterChanged::actor}}; }
};

struct NickNameChanged {
    static constexpr MessageKind Kind = MessageKind::NickNameChanged;
    static constexpr std::string_view Name = "NickNameChanged";
    PlayerInfo player;

    static constexpr auto Fields() { return std::tuple{Field{"player", &NickNameChanged::player}}; }
};

struct RoomPropertiesChanged {
    static constexpr MessageKind Kind = MessageKind::RoomPropertiesChanged;
    static constexpr std::string_view Name = "RoomPropertiesChanged";
    int32_t sender = 0;
    /// Only the keys that were set.
    Properties properties;

    static constexpr auto Fields() {
        return std::tuple{Field{"sender", &RoomPropertiesChanged::sender},
                          Field{"properties", &RoomPropertiesChanged::properties, limit::RoomProperties}};
    }
};

struct Spawned {
    static constexpr MessageKind Kind = MessageKind::Spawned;
    static constexpr std::string_view Name = "Spawned";
    /// The current owner; 0 for an object of the room (the master client acts for it).
    int32_t owner = 0;
    SpawnInfo spawn;

    static constexpr auto Fields() {
        return std::tuple{Field{"owner", &Spawned::owner}, Field{"spawn", &Spawned::spawn}};
    }
};

struct Destroyed {
    static constexpr MessageKind Kind = MessageKind::Destroyed;
    static constexpr std::string_view Name = "Destroyed";
    int32_t viewId = 0;

    static constexpr auto Fields() { return std::tuple{Field{"viewId", &Destroyed::viewId}}; }
};

/// A remote call with its sender as the server knows it, and the clients the sender addressed, so
/// a receiver can tell a call that went to more clients than it should.
struct RpcRelay {
    static constexpr MessageKind Kind = MessageKind::RpcRelay;
    static constexpr std::string_view Name = "RpcRelay";
    int32_t sender = 0;
    int32_t viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    std::vector<NetValue> args;
    /// The server's count of the sender's calls it passed on; 0 for a buffered call's replay.
    uint32_t sequence = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"sender", &RpcRelay::sender},
                          Field{"viewId", &RpcRelay::viewId},
                          Field{"method", &RpcRelay::method, limit::Name},
                          Field{"target", &RpcRelay::target},
                          Field{"args", &RpcRelay::args, limit::Arguments},
                          Field{"sequence", &RpcRelay::sequence}};
    }
};

/// A sample relayed from the view's owner; the server relays no one else's, so the owner is the sender.
struct StreamRelay {
    static constexpr MessageKind Kind = MessageKind::StreamRelay;
    static constexpr std::string_view Name = "StreamRelay";
    int32_t viewId = 0;
    std::vector<uint8_t> payload;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &StreamRelay::viewId},
                          Field{"payload", &StreamRelay::payload, limit::StreamPayload}};
    }
};

/// Sent to the owner of a view (the master client for room objects), who may transfer it.
struct OwnershipRequested {
    static constexpr MessageKind Kind = MessageKind::OwnershipRequested;
    static constexpr std::string_view Name = "OwnershipRequested";
    int32_t viewId = 0;
    int32_t requester = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &OwnershipRequested::viewId},
                          Field{"requester", &OwnershipRequested::requester}};
    }
};

struct OwnerChanged {
    static constexpr MessageKind Kind = MessageKind::OwnerChanged;
    static constexpr std::string_view Name = "OwnerChanged";
    int32_t viewId = 0;
    int32_t owner = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"viewId", &OwnerChanged::viewId}, Field{"owner", &OwnerChanged::owner}};
    }
};

struct Stats {
    static constexpr MessageKind Kind = MessageKind::Stats;
    static constexpr std::string_view Name = "Stats";
    ServerStats stats;

    static constexpr auto Fields() { return std::tuple{Field{"stats", &Stats::stats}}; }
};

/// The room of a join or creation lives on another server (a shard of this one, or another
/// process): the client connects there and presents the token (TakeSeat) within a few seconds.
struct SeatPromised {
    static constexpr MessageKind Kind = MessageKind::SeatPromised;
    static constexpr std::string_view Name = "SeatPromised";
    JoinOperation operation = JoinOperation::ByName;
    /// Empty: the host this client reached the lobby at.
    std::string host;
    /// A UDP port; anything above 65535 is refused by the client.
    uint32_t port = 0;
    std::string token;

    static constexpr auto Fields() {
        return std::tuple{Field{"operation", &SeatPromised::operation},
                          Field{"host", &SeatPromised::host, limit::Name}, Field{"port", &SeatPromised::port},
                          Field{"token", &SeatPromised::token, limit::SeatToken}};
    }
};

template <class... M>
struct MessageList {};

/// What a server accepts.
using ToServer = MessageList<Hello, Ping, JoinLobby, CreateRoom, JoinRandomRoom, JoinRoom, LeaveRoom,
                             SetNickName, SetRoomProperties, Spawn, Destroy, Rpc, Stream, RequestOwnership,
                             TransferOwnership, StatsRequest, TakeSeat>;

/// What a client accepts.
using ToClient =
    MessageList<Welcome, Refused, Pong, JoinedLobby, RoomList, JoinFailed, JoinedRoom, LeftRoom,
                PlayerEntered, PlayerLeft, MasterChanged, NickNameChanged, RoomPropertiesChanged, Spawned,
                Destroyed, RpcRelay, StreamRelay, OwnershipRequested, OwnerChanged, Stats, SeatPromised>;

} // namespace ruckus::wire
