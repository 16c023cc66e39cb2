#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace ruckus {

/// How a simulated network mistreats datagrams, each direction on its own.
struct NetworkFaults {
    double loss = 0.10;
    double delaySeconds = 0.050;
    /// The delay varies evenly within ± this much.
    double jitterSeconds = 0.010;
    /// This share is held back long enough to arrive after its successors.
    double reordering = 0.02;
    double duplication = 0.05;
    uint64_t seed = 1;
};

/// A UDP relay between game clients and a room server that drops, delays, jitters, reorders and
/// duplicates datagrams: the transport's test hook for bad networks. Clients connect to the
/// relay's port; each client gets a socket of its own towards the server, so the server sees
/// them apart. Single-threaded: Pump() moves what has arrived and sends what is due.
class FaultyRelay {
public:
    FaultyRelay(uint16_t serverPort, NetworkFaults faults);
    ~FaultyRelay();
    FaultyRelay(const FaultyRelay&) = delete;
    FaultyRelay& operator=(const FaultyRelay&) = delete;

    /// Opens the relay on a free loopback port; false when no socket could be made.
    bool Start();
    uint16_t Port() const { return port; }
    void Pump();

    uint64_t Dropped() const { return dropped; }
    uint64_t Duplicated() const { return duplicated; }
    uint64_t Reordered() const { return reordered; }
    uint64_t Forwarded() const { return forwarded; }

private:
    struct Link;
    struct Datagram;

    Link& LinkFor(uint32_t clientHost, uint16_t clientPort);
    void ReceiveFromClients(double now);
    void ReceiveFromServer(double now);
    void Schedule(double now, int socket, uint32_t toHost, uint16_t toPort, const uint8_t* data, size_t size);
    void SendDue(double now);

    uint16_t serverPort;
    NetworkFaults faults;
    std::mt19937_64 random;
    int front = -1;
    uint16_t port = 0;
    std::vector<std::unique_ptr<Link>> links;
    std::multimap<double, Datagram> queue;
    uint64_t dropped = 0;
    uint64_t duplicated = 0;
    uint64_t reordered = 0;
    uint64_t forwarded = 0;
};

} // namespace ruckus
