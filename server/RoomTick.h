#pragma once

#include "ClientSession.h"

#include <cstdint>
#include <map>

namespace ruckus {

/// One room's stream tick as the server sees it. The members of a room send their samples on the
/// room's ticks; the server holds what the room's receivers are owed until every member that
/// streams has sent its sample of the tick, or until a short deadline after the first one, and
/// then sends each receiver the whole tick in one datagram. A member that sent nothing in a
/// tick stops counting until it sends again, so a member that stopped streaming never holds the
/// room up for more than one deadline.
class RoomTick {
public:
    /// A member's sample arrived at `arrival` (seconds on the transport's arrival clock); the
    /// first of a tick waits `deadlineSeconds` for the others at most.
    void Sampled(ClientSession& member, double arrival, double deadlineSeconds);
    /// The member leaves the room: the tick no longer waits for it.
    void Forget(ClientSession& member);
    /// The tick went out (its receivers were flushed); the next one starts empty.
    void End(const std::map<int32_t, ClientSession*>& members);

    /// Some sample of the tick is held.
    bool Open() const { return deadline > 0; }
    /// Every member that streams has sent its sample of the tick.
    bool Complete() const { return Open() && sampled >= streamers; }
    /// When the held tick goes out at the latest (on the arrival clock).
    double Deadline() const { return deadline; }

private:
    int streamers = 0;
    int sampled = 0;
    double deadline = 0;
};

} // namespace ruckus
