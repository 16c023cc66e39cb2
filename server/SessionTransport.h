#pragma once

#include "platform/net/Protocol.h"

#include <cstddef>

namespace ruckus {

struct ClientSession;

/// What the room service needs from the transport that carries its sessions' links.
class SessionTransport {
public:
    virtual ~SessionTransport() = default;

    /// Hands the session's pending messages (its outbox) to its link.
    virtual void Deliver(ClientSession& session) = 0;
    /// Closes the link once what was delivered has gone out; the transport reports the end.
    virtual void CloseAfterDelivery(ClientSession& session) = 0;
    /// Drops the link at once, without a word; the service forgets the session itself.
    virtual void Drop(ClientSession& session) = 0;
    /// Sends everything delivered so far.
    virtual void SendDelivered() = 0;
    /// The clock the transport stamps arrivals with, in seconds: the kernel's arrival stamps of
    /// datagrams are read on it, and deliveries are measured against it when they are sent.
    virtual double StampSeconds() const = 0;
    /// Seconds since anything came from the link (its acknowledgements and pings too).
    virtual double QuietSeconds(const ClientSession& session) const = 0;
    /// Bytes handed to the link that its peer has not acknowledged yet.
    virtual size_t BacklogBytes(const ClientSession& session) const = 0;
    /// Fills in the transport's own figures (datagrams and bytes sent).
    virtual void AddFigures(wire::ServerStats& stats) const = 0;
};

} // namespace ruckus
