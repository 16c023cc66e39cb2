#pragma once

#include "ClientSession.h"
#include "RoomService.h"
#include "ServerOptions.h"
#include "SessionTransport.h"

#include "platform/net/Protocol.h"

#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetEvent;

namespace ruckus {

/// The room server: the room service over one ENet host, on one thread. Each Service() call
/// waits for traffic (or the deadline of a held room tick), drains the socket, runs the service's
/// timers and sends what the clients are owed: a room's tick as soon as it is complete or due,
/// everything else at the end of the drain. Arrivals are stamped by the kernel.
class RoomServer final : private SessionTransport {
public:
    /// A server with a room directory of its own.
    explicit RoomServer(ServerOptions options);
    /// A shard of a directory it shares with others (the other threads or processes).
    RoomServer(ServerOptions options, RoomDirectory& directory);
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Opens the socket and joins the directory. False, with a log line, when the address cannot
    /// be bound.
    bool Start();
    /// The UDP port the server listens on (the chosen one when the options asked for 0).
    uint16_t Port() const;

    /// Waits up to timeoutMs for traffic, then handles all that arrived. Never blocks longer.
    void Service(uint32_t timeoutMs);
    /// Tells every client goodbye and flushes; the host stays open until destruction.
    void Shutdown();

    /// The network clock: seconds, shared by every room.
    double Time() const;
    wire::ServerStats Stats() const { return service.Stats(); }
    size_t ClientCount() const { return service.ClientCount(); }
    size_t RoomCount() const { return service.RoomCount(); }
    const RoomService& Rooms() const { return service; }
    /// See RoomService::ShareFigures.
    void ShareFigures(ProcessFigures& board, size_t index) { service.ShareFigures(board, index); }
    /// See RoomService::SharePhases.
    void SharePhases(std::atomic<uint64_t>& opened) { service.SharePhases(opened); }

private:
    void Deliver(ClientSession& session) override;
    void CloseAfterDelivery(ClientSession& session) override;
    void Drop(ClientSession& session) override;
    void SendDelivered() override;
    double StampSeconds() const override;
    double QuietSeconds(const ClientSession& session) const override;
    size_t BacklogBytes(const ClientSession& session) const override;
    void AddFigures(wire::ServerStats& stats) const override;

    /// Called by the transport for every datagram it reads, before it handles it.
    static int OnDatagram(_ENetHost* host, _ENetEvent* event);
    static void OnReadDatagram(_ENetHost* host);
    /// Notes the kernel's arrival stamp of the datagram just read on its sender's session.
    void StampArrival();
    void HandleEvent(_ENetEvent& event, double arrival);
    void Connect(_ENetEvent& event);
    /// Handles what has arrived until the socket is empty, or for a bounded time under a flood,
    /// one datagram at a time, leaving the peers' acknowledgements for the datagrams they are
    /// sent next.
    void Drain();
    /// The transport's own service: its timers, and whatever every peer is owed.
    void RunTransport();
    /// The kernel's arrival stamp of what made the event; now when there is none.
    double ArrivalOf(const _ENetEvent& event) const;
    /// The events of a read are handled: complete ticks go out, the arrival stamps are spent.
    void EndRead();
    /// Waits until the socket is readable or `seconds` passed; true when it is readable.
    bool WaitReadable(double seconds) const;
    /// Cuts the transport's walk over its peer slots to the slots in use (see RoomServer.cpp).
    void FitPeerSlots();
    /// Gives memory that floods left behind back to the system, now and then.
    void TrimMemory(double now);

    ServerOptions options;
    _ENetHost* host = nullptr;
    /// The peer slots the host was made with; it walks only the first host->peerCount of them.
    size_t allocatedPeers = 0;
    RoomService service;
    double lastTrim = 0;
    /// When the transport's own service runs next (on the arrival clock).
    double nextTransportRun = 0;
    /// Peers handed messages since the last send.
    std::vector<_ENetPeer*> delivered;
    /// Sessions whose arrival stamp belongs to the datagrams being read.
    std::vector<ClientSession*> stamped;
    uint64_t datagramsSent = 0;
    uint64_t bytesSent = 0;
};

} // namespace ruckus
