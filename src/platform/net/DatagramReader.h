#pragma once

struct _ENetHost;
struct _ENetEvent;
struct _ENetPeer;

namespace ruckus {

/// Reads the transport's socket one datagram at a time without its send walks. The transport's
/// service call sends every peer's queue before and after each read: acknowledgements then go
/// out at once in datagrams of their own, and a host of thousands of peers walks them all on
/// every wake-up. Reading this way leaves what the datagram made the transport owe (its
/// acknowledgements above all) queued on the peer, to ride in the next datagram sent to it.
/// The transport's timers (resends, time-outs, keep-alive pings) run only in its own service
/// call, which the owner still makes now and then.
class DatagramReader {
public:
    using OnDatagram = void (*)(_ENetHost* host);

    /// Reads and handles the next datagram, if any. Returns 1 when one was read, 0 when the socket
    /// was empty, -1 on a socket error. A connection opening or closing comes back in `event`;
    /// the received packets wait for enet_host_check_events. `onDatagram` runs for each datagram
    /// read, before the transport handles it.
    static int ReadOne(_ENetHost* host, _ENetEvent& event, OnDatagram onDatagram = nullptr);

    /// Keeps the peer's resend timer from running out before an acknowledgement held for up to
    /// `holdSeconds` on the other side comes back: the timer is the round trip plus four times
    /// its variation, and that variation is kept at a quarter of the hold at least. Called
    /// before the peer's reliable messages are first sent.
    static void AllowHeldAcknowledgements(_ENetPeer* peer, double holdSeconds);
};

} // namespace ruckus
