#pragma once

#include "ClientSession.h"
#include "RoomService.h"
#include "ServerOptions.h"
#include "SessionTransport.h"

#include "platform/net/Protocol.h"

#include <cstdint>
#include <string>

struct _ENetHost;
struct _ENetEvent;

namespace ruckus {

/// The room server: the room service over one ENet host, on one thread. Each Service() call
/// handles what has arrived, runs the service's timers and sends everything the clients are owed
/// in one flush.
class RoomServer final : private SessionTransport {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Opens the socket. False, with a log line, when the address cannot be bound.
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

private:
    void Deliver(ClientSession& session) override;
    void CloseAfterDelivery(ClientSession& session) override;
    void Drop(ClientSession& session) override;
    void SendDelivered() override;
    double QuietSeconds(const ClientSession& session) const override;
    size_t BacklogBytes(const ClientSession& session) const override;
    void AddFigures(wire::ServerStats& stats) const override;

    void HandleEvent(_ENetEvent& event);
    void Connect(_ENetEvent& event);
    /// Handles what arrives until a burst of arrivals is over (see RoomServer.cpp).
    void ReceiveBurst(uint32_t timeoutMs);
    bool SocketReadable(uint32_t waitMs) const;
    /// Gives memory that floods left behind back to the system, now and then.
    void TrimMemory(double now);

    ServerOptions options;
    _ENetHost* host = nullptr;
    RoomService service;
    double lastTrim = 0;
    /// Packets of the current burst that the service read, and those beyond their budgets.
    int admitted = 0;
    int refused = 0;
    uint64_t datagramsSent = 0;
    uint64_t bytesSent = 0;
};

} // namespace ruckus
