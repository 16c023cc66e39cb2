/*
 * Reads datagrams from a shared client-facing socket and from one server-facing socket per client,
 * runs each through the same fault dice, and sends the survivors when their time comes. Schedule
 * is the meeting point: both receive methods feed it, and it fills a queue ordered by due time
 * that SendDue empties from the front. Start must succeed before Pump, because it opens the front
 * socket and learns the port that clients need. One clock reading serves a whole Pump, so
 * receiving and sending agree on what is due.
 */
#include "platform/net/FaultyRelay.h"

#include "platform/core/Log.h"
#include "platform/net/EnetLibrary.h"
#include "platform/net/MonotonicClock.h"

#include <enet/enet.h>

#include <array>

namespace ruckus {

namespace {

constexpr size_t MaxDatagram = 4096;
/// A held-back datagram waits this much longer than the rest.
constexpr double ReorderHoldSeconds = 0.03;

// Port 0 lets the system pick a free port. The socket must not block, because the receive loops
// read until nothing is left. On failure nothing stays open and the null socket is returned.
ENetSocket OpenLoopbackSocket() {
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL) {
        return socket;
    }
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    if (enet_socket_bind(socket, &address) != 0 ||
        enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1) != 0) {
        enet_socket_destroy(socket);
        return ENET_SOCKET_NULL;
    }
    // The result is ignored: a larger receive buffer only gives datagrams more room to wait
    // between two pumps.
    enet_socket_set_option(socket, ENET_SOCKOPT_RCVBUF, 1 << 20);
    return socket;
}

} // namespace

/// One client and the socket that speaks for it to the server.
struct FaultyRelay::Link {
    uint32_t clientHost = 0;
    uint16_t clientPort = 0;
    ENetSocket toServer = ENET_SOCKET_NULL;
};

// The bytes are a copy, since a queued datagram outlives the receive buffer it came from. The
// socket is borrowed from the relay or a link.
struct FaultyRelay::Datagram {
    ENetSocket via = ENET_SOCKET_NULL;
    ENetAddress to{};
    std::vector<uint8_t> bytes;
};

// The seed fixes the series of random draws, so equal traffic in equal order meets the same
// faults.
FaultyRelay::FaultyRelay(uint16_t serverPort, NetworkFaults faults)
    : serverPort(serverPort), faults(faults), random(faults.seed) {}

FaultyRelay::~FaultyRelay() {
    for (const auto& link : links) {
        enet_socket_destroy(link->toServer);
    }
    if (front != ENET_SOCKET_NULL) {
        enet_socket_destroy(front);
    }
}

bool FaultyRelay::Start() {
    if (!EnetLibrary::Ensure()) {
        return false;
    }
    front = OpenLoopbackSocket();
    ENetAddress bound{};
    if (front == ENET_SOCKET_NULL || enet_socket_get_address(front, &bound) != 0) {
        Log::Error("net", "The faulty relay could not open its socket");
        return false;
    }
    // The system chose the port at bind time, so it has to be read back.
    port = bound.port;
    return true;
}

FaultyRelay::Link& FaultyRelay::LinkFor(uint32_t clientHost, uint16_t clientPort) {
    for (const auto& link : links) {
        if (link->clientHost == clientHost && link->clientPort == clientPort) {
            return *link;
        }
    }
    // Links are held by pointer, so a returned reference stays valid when the vector grows.
    auto link = std::make_unique<Link>();
    link->clientHost = clientHost;
    link->clientPort = clientPort;
    link->toServer = OpenLoopbackSocket();
    return *links.emplace_back(std::move(link));
}

// Duplication is drawn first, then each copy draws its own loss, jitter and reordering. With the
// default faults a jitter draw of 0.75 gives 0.050 + 0.5 * 0.010 = 0.055 s, or 0.085 s when the
// copy is also held back.
void FaultyRelay::Schedule(double now, int socket, uint32_t toHost, uint16_t toPort, const uint8_t* data,
                           size_t size) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const int copies = chance(random) < faults.duplication ? 2 : 1;
    duplicated += copies - 1;
    for (int copy = 0; copy < copies; ++copy) {
        if (chance(random) < faults.loss) {
            dropped += 1;
            continue;
        }
        double delay = faults.delaySeconds + (chance(random) * 2 - 1) * faults.jitterSeconds;
        if (chance(random) < faults.reordering) {
            delay += ReorderHoldSeconds;
            reordered += 1;
        }
        Datagram datagram;
        datagram.via = socket;
        datagram.to.host = toHost;
        datagram.to.port = toPort;
        datagram.bytes.assign(data, data + size);
        // A multimap keeps datagrams with equal due times in the order they were queued.
        queue.emplace(now + delay, std::move(datagram));
    }
}

void FaultyRelay::ReceiveFromClients(double now) {
    std::array<uint8_t, MaxDatagram> data{};
    for (;;) {
        ENetAddress from{};
        ENetBuffer buffer{data.data(), data.size()};
        const int received = enet_socket_receive(front, &from, &buffer, 1);
        if (received <= 0) {
            return;
        }
        const Link& link = LinkFor(from.host, from.port);
        ENetAddress server{};
        enet_address_set_host_ip(&server, "127.0.0.1");
        Schedule(now, link.toServer, server.host, serverPort, data.data(), static_cast<size_t>(received));
    }
}

void FaultyRelay::ReceiveFromServer(double now) {
    std::array<uint8_t, MaxDatagram> data{};
    for (const auto& link : links) {
        for (;;) {
            ENetAddress from{};
            ENetBuffer buffer{data.data(), data.size()};
            const int received = enet_socket_receive(link->toServer, &from, &buffer, 1);
            if (received <= 0) {
                break;
            }
            // Replies leave through the front socket, so the client sees them come from the
            // address it connected to.
            Schedule(now, front, link->clientHost, link->clientPort, data.data(),
                     static_cast<size_t>(received));
        }
    }
}

void FaultyRelay::SendDue(double now) {
    // The earliest datagram is first, so the first one not yet due ends the loop.
    while (!queue.empty() && queue.begin()->first <= now) {
        Datagram& datagram = queue.begin()->second;
        ENetBuffer buffer{datagram.bytes.data(), datagram.bytes.size()};
        enet_socket_send(datagram.via, &datagram.to, &buffer, 1);
        forwarded += 1;
        // Erased after the send, because the buffer points into this entry's bytes.
        queue.erase(queue.begin());
    }
}

void FaultyRelay::Pump() {
    const double now = MonotonicClock::Seconds();
    // Receiving comes before sending, so a datagram without delay leaves in the same pump.
    ReceiveFromClients(now);
    ReceiveFromServer(now);
    SendDue(now);
}

} // namespace ruckus
