#pragma once

#include "AttemptLimiter.h"
#include "TokenBucket.h"

#include <cstddef>

namespace ruckus {

/// What one client, one address or one room may cost the server. A bound reached drops what
/// went beyond it, with a counted log line at a bounded rate; it never stops the server or the
/// other players.
struct ServerLimits {
    static constexpr size_t KiB = 1024;
    static constexpr size_t MiB = 1024 * KiB;

    // ---- Connections ----
    /// Connections from one IP address at once, greeted or not (the transport refuses more).
    size_t connectionsPerAddress = 16;
    /// A connection that has not said Hello by then is dropped.
    double helloSeconds = 5;

    // ---- Each connection's budget ----
    /// Frames it sends; a lobby request, a join or a statistics request counts as several.
    Rate frames{300, 600};
    /// Bytes of the packets it sends.
    Rate inboundBytes{128.0 * KiB, 512.0 * KiB};
    /// Bytes the server queues for it in answer to its own requests: room lists, join answers
    /// with the room's cache, statistics, pongs, refusals. In debt, it may ask for no more lists,
    /// joins or statistics until the debt is paid back.
    Rate answerBytes{256.0 * KiB, 2.0 * MiB};
    /// A connection over its budget in this many seconds (less one for each second within it)
    /// is closed.
    int strikesToClose = 5;
    /// Bytes queued for a connection that it has not acknowledged: a reader that never reads is
    /// closed beyond them.
    size_t backlogBytes = 4 * MiB;
    /// An address whose connection was closed for its budget connects again only after a wait,
    /// which grows with each further closure.
    AttemptPolicy overloadedAddresses{1, 300, 10, 600};

    // ---- Relay ----
    /// Bytes one sender makes the server relay: each message's size times its receivers.
    Rate relayBytes{64.0 * KiB, 256.0 * KiB};

    // ---- A room's cache of spawns and buffered calls, which every joiner receives ----
    size_t roomCachedEvents = 20000;
    size_t roomCachedBytes = 4 * MiB;
    /// A member's share, at most the room's bounds divided by its maximum players, so that no
    /// member's own spawns and calls are ever refused because of another's.
    size_t memberCachedEvents = 1000;
    size_t memberCachedBytes = 256 * KiB;

    // ---- Room passwords ----
    /// Wrong passwords from one IP address, whatever the connection and the room.
    AttemptPolicy addressPasswords{5, 60, 1, 900};
    /// Wrong passwords at one room, from anywhere.
    AttemptPolicy roomPasswords{20, 30, 1, 300};

    // ---- The lobby's room list ----
    /// The list a lobby member receives stays within this; the rooms beyond are not listed (they
    /// can still be joined by name or at random).
    size_t roomListBytes = 64 * KiB;
    /// How fast the list goes out to each member when it keeps changing: a long list less often.
    double roomListBytesPerSecond = 16.0 * KiB;
    /// A listed property whose value is longer is left out of the listing.
    size_t listedValueBytes = 64;

    // ---- The log ----
    Rate logLinesPerTopic{20, 100};
    /// How often the counts of lines left out are written.
    double logSummarySeconds = 10;
};

} // namespace ruckus
