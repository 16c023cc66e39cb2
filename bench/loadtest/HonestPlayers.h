#pragma once

#include "platform/core/Event.h"
#include "platform/net/NetClient.h"

#include <cstdint>
#include <vector>

namespace ruckus {

/// Two players in a room of their own that play as a busy game does (a state sample and a call
/// each twentieth of a second) and measure, five times a second, how long a call takes through
/// the server and back; they count every call that did not arrive or came out of order.
class HonestPlayers {
public:
    explicit HonestPlayers(const ServerAddress& server);

    /// Connects both, makes their room and spawns their characters; false when it cannot.
    bool Join(double seconds);
    /// Receives, plays and measures; call it often.
    void Step(double now);
    /// The median round trip since the last call, in seconds, and forgets the samples.
    double TakeMedianRoundTrip();
    /// Stops (or starts again) the samples and calls, so that the last can arrive.
    void SetPlaying(bool play) { playing = play; }
    /// Calls that have not arrived, or came out of order, so far.
    uint64_t LostCalls() const;
    bool Connected() const;
    /// Bytes the second player received so far.
    uint64_t BytesDown() const { return second.LinkTraffic().bytesReceived; }

private:
    NetClient first;
    NetClient second;
    int32_t firstCharacter = 0;
    int32_t secondCharacter = 0;
    bool playing = true;
    double nextTick = 0;
    double nextEcho = 0;
    double echoSent = 0;
    bool echoOut = false;
    uint64_t sentByFirst = 0;
    uint64_t sentBySecond = 0;
    uint64_t receivedByFirst = 0;
    uint64_t receivedBySecond = 0;
    std::vector<double> trips;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
