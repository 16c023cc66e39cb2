/*
 * Keeps two clients in one room busy with streams and numbered calls, so that a test can read from
 * them what the rest of the load does to ordinary players. Handlers set up in the constructor
 * count the calls that arrive, Exchange counts those sent, and LostCalls compares the two sides.
 * RoundTrip times one echo after another and keeps exchanging while it waits, so its figure is
 * taken under the pair's own traffic.
 */
#include "HonestPair.h"

#include "platform/net/MonotonicClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {

namespace {

constexpr std::string_view TickCall = "Tick";
constexpr std::string_view EchoCall = "Echo";
constexpr double ExchangeSeconds = 0.05;

/// A character state sample's size; the server relays the bytes as they are.
std::vector<uint8_t> CharacterSample(uint64_t counter) {
    // The byte is the counter modulo 256, so counters 0 and 256 give the same sample.
    return std::vector<uint8_t>(28, static_cast<uint8_t>(counter));
}

} // namespace

HonestPair::HonestPair(LoopbackRig& rig, const std::string& roomName)
    : first(rig.InNewRoom("honest-first", roomName)), second(rig.InRoom("honest-second", roomName)),
      rig(rig) {
    firstCharacter = first.Spawn("Character", {}, {}, 0, {}).value_or(0);
    secondCharacter = second.Spawn("Character", {}, {}, 0, {}).value_or(0);
    subscriptions.push_back(first.RpcReceived.Add([this](const RpcCall& call) {
        if (call.method == TickCall && !call.local) {
            receivedByFirst += 1;
        } else if (call.method == EchoCall && !call.local) {
            echoesBack += 1;
        }
    }));
    subscriptions.push_back(second.RpcReceived.Add([this](const RpcCall& call) {
        if (call.method == TickCall && !call.local) {
            receivedBySecond += 1;
        }
    }));
    EXPECT_TRUE(rig.StepUntil([&] {
        return first.FindObject(secondCharacter) != nullptr && second.FindObject(firstCharacter) != nullptr;
    }));
}

void HonestPair::Exchange() {
    const double now = MonotonicClock::Seconds();
    if (now - lastExchange < ExchangeSeconds) {
        return;
    }
    lastExchange = now;
    first.SendStream(firstCharacter, CharacterSample(sentByFirst));
    second.SendStream(secondCharacter, CharacterSample(sentBySecond));
    // Counted only when the send succeeds, so a call the client would not send is never reported
    // as lost.
    if (first.SendRpc(firstCharacter, TickCall, RpcTarget::Others, {static_cast<int32_t>(sentByFirst)})) {
        sentByFirst += 1;
    }
    if (second.SendRpc(secondCharacter, TickCall, RpcTarget::Others, {static_cast<int32_t>(sentBySecond)})) {
        sentBySecond += 1;
    }
}

double HonestPair::RoundTrip(int samples) {
    std::vector<double> trips;
    for (int sample = 0; sample < samples; ++sample) {
        const int expected = echoesBack + 1;
        const double sent = MonotonicClock::Seconds();
        first.SendRpc(firstCharacter, EchoCall, RpcTarget::AllViaServer, {});
        first.Flush();
        const bool back = rig.StepUntil([&] {
            Exchange();
            return echoesBack >= expected;
        });
        EXPECT_TRUE(back) << "an echo did not come back";
        trips.push_back(MonotonicClock::Seconds() - sent);
    }
    // With 15 samples the median is trips[7], the eighth shortest, so one slow echo cannot move it
    // far.
    std::sort(trips.begin(), trips.end());
    return trips.empty() ? 0.0 : trips[trips.size() / 2];
}

uint64_t HonestPair::LostCalls() {
    rig.StepUntil([&] { return receivedBySecond >= sentByFirst && receivedByFirst >= sentBySecond; }, 2000);
    const auto checked = [](const NetClient& client) {
        return client.CallDelivery().missing + client.CallDelivery().outOfOrder;
    };
    // std::min keeps the unsigned differences from wrapping: 10 sent and 8 received gives 2, while
    // 10 sent and 11 received gives 0.
    return (sentByFirst - std::min(sentByFirst, receivedBySecond)) +
           (sentBySecond - std::min(sentBySecond, receivedByFirst)) + checked(first) + checked(second);
}

} // namespace ruckus
