#pragma once

#include "LoopbackRig.h"

#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruckus {

/// Two honest players in a room of their own on a loopback rig, for the tests of what other
/// clients do: they stream their characters and call each other every round, and can measure
/// the round trip of a call through the server (the median of several) and count the calls that
/// went missing or out of order on the way.
class HonestPair {
public:
    explicit HonestPair(LoopbackRig& rig, const std::string& roomName = "Honest");

    /// One character state sample and one numbered call from each player to the other, when
    /// the last were sent a twentieth of a second ago or longer (a busy game's pace).
    void Exchange();
    /// The median time from sending a via-server call to its coming back to the sender, over
    /// `samples` calls, exchanging meanwhile; seconds.
    double RoundTrip(int samples = 15);
    /// Steps until every call sent has arrived, or a while has passed; then the calls that did
    /// not arrive, or arrived out of order, at either player.
    uint64_t LostCalls();

    NetClient& first;
    NetClient& second;

private:
    LoopbackRig& rig;
    int32_t firstCharacter = 0;
    int32_t secondCharacter = 0;
    uint64_t sentByFirst = 0;
    uint64_t sentBySecond = 0;
    uint64_t receivedByFirst = 0;
    uint64_t receivedBySecond = 0;
    int echoesBack = 0;
    double lastExchange = 0;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
