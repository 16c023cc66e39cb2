#pragma once

#include "ConnectionBudget.h"
#include "ServerLimits.h"
#include "TokenBucket.h"

#include "platform/net/PeerOutbox.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct _ENetPeer;

namespace ruckus {

class Room;

/// One connected client as the server sees it.
struct ClientSession {
    ClientSession(const ServerLimits& limits, double now)
        : budget(limits, now), relayBudget(limits.relayBytes, now), connectedAt(now) {}

    /// The transport's link; none where the service runs without one (its fuzz target).
    _ENetPeer* peer = nullptr;
    /// Number for log lines, unique for the server's run.
    uint64_t id = 0;
    /// IP address and port, for log lines.
    std::string address;
    /// The IP address alone: what the limits per address count by.
    std::string host;

    bool greeted = false;
    std::string gameVersion;
    std::string nickName;
    bool inLobby = false;
    Room* room = nullptr;
    /// The actor number inside `room`; 0 outside a room.
    int32_t actor = 0;
    /// A seat on another shard was promised to this client, which is to go there: it gets no
    /// other, so one connection holds at most one seat it has not taken.
    bool seatPromised = false;

    PeerOutbox outbox;
    bool awaitingFlush = false;
    /// When the packets that made the pending messages arrived (on the transport's arrival
    /// clock), each with the number of messages it made: how long each waited in the server.
    std::vector<std::pair<double, uint32_t>> pendingArrivals;
    /// The arrival of the datagram being read, as the kernel stamped it; 0 when unknown.
    double arrivalStamp = 0;
    /// The session counts in its room's stream tick, and sent its sample of the current one.
    bool tickStreaming = false;
    bool tickSampled = false;
    /// Disconnect once the pending messages (the reason) have gone out.
    bool closeAfterFlush = false;
    bool closing = false;

    ConnectionBudget budget;
    /// What the session may make the server relay to others, in bytes times receivers.
    TokenBucket relayBudget;
    double connectedAt = 0;

    int malformedMessages = 0;
    int wrongPasswords = 0;
    uint64_t droppedSamples = 0;
    uint64_t droppedRelays = 0;
    /// The client's number of the last call that reached the server.
    uint32_t lastCallNumber = 0;
    /// Calls of this client that the server passed on; the number each receiver checks.
    uint32_t callsRelayed = 0;
};

} // namespace ruckus
