#include "HonestPlayers.h"

#include "platform/net/MonotonicClock.h"

#include <unistd.h>

#include <algorithm>

namespace ruckus {

namespace {

constexpr double TickSeconds = 0.05;
constexpr double EchoSeconds = 0.2;
/// An echo that has not come back by then is given up on.
constexpr double EchoGivenUpSeconds = 5;

/// A character state sample's size; the server relays the bytes as they are.
std::vector<uint8_t> CharacterSample(uint64_t counter) {
    return std::vector<uint8_t>(28, static_cast<uint8_t>(counter));
}

} // namespace

HonestPlayers::HonestPlayers(const ServerAddress& server) : first(server), second(server) {
    first.SetNickName("honest-first");
    second.SetNickName("honest-second");
    subscriptions.push_back(first.RpcReceived.Add([this](const RpcCall& call) {
        if (call.local) {
            return;
        }
        if (call.method == "Echo") {
            trips.push_back(MonotonicClock::Seconds() - echoSent);
            echoOut = false;
        } else {
            receivedByFirst += 1;
        }
    }));
    subscriptions.push_back(second.RpcReceived.Add(
        [this](const RpcCall& call) { receivedBySecond += !call.local && call.method == "Tick"; }));
}

bool HonestPlayers::Join(double seconds) {
    const double limit = MonotonicClock::Seconds() + seconds;
    const auto until = [&](const auto& done) {
        while (!done()) {
            if (MonotonicClock::Seconds() > limit) {
                return false;
            }
            first.Service();
            second.Service();
            usleep(1000);
        }
        return true;
    };
    if (!first.Connect("v1") || !second.Connect("v1") ||
        !until([&] { return first.State() == ClientState::ConnectedToMaster; })) {
        return false;
    }
    first.CreateRoom("Honest", RoomOptions{10, true, true, {}, {}});
    if (!until([&] {
            return first.State() == ClientState::Joined && second.State() == ClientState::ConnectedToMaster;
        })) {
        return false;
    }
    second.JoinRoom("Honest");
    if (!until([&] { return second.State() == ClientState::Joined; })) {
        return false;
    }
    firstCharacter = first.Spawn("Character", {}, {}, 0, {}).value_or(0);
    secondCharacter = second.Spawn("Character", {}, {}, 0, {}).value_or(0);
    return until(
        [&] { return first.FindObject(secondCharacter) != nullptr && second.FindObject(firstCharacter); });
}

void HonestPlayers::Step(double now) {
    first.Service();
    second.Service();
    if (now >= nextTick && playing && Connected()) {
        nextTick = now + TickSeconds;
        first.SendStream(firstCharacter, CharacterSample(sentByFirst));
        second.SendStream(secondCharacter, CharacterSample(sentBySecond));
        sentByFirst += first.SendRpc(firstCharacter, "Tick", RpcTarget::Others, {int32_t{1}});
        sentBySecond += second.SendRpc(secondCharacter, "Tick", RpcTarget::Others, {int32_t{2}});
    }
    if (now >= nextEcho && (!echoOut || now - echoSent > EchoGivenUpSeconds) && Connected()) {
        nextEcho = now + EchoSeconds;
        echoOut = true;
        echoSent = MonotonicClock::Seconds();
        first.SendRpc(firstCharacter, "Echo", RpcTarget::AllViaServer, {});
        first.Flush();
    }
}

double HonestPlayers::TakeMedianRoundTrip() {
    if (trips.empty()) {
        return 0;
    }
    std::sort(trips.begin(), trips.end());
    const double median = trips[trips.size() / 2];
    trips.clear();
    return median;
}

uint64_t HonestPlayers::LostCalls() const {
    const auto missing = [](uint64_t sent, uint64_t received) {
        return sent > received ? sent - received : 0;
    };
    const auto checked = [](const NetClient& client) {
        return client.CallDelivery().missing + client.CallDelivery().outOfOrder;
    };
    return missing(sentByFirst, receivedBySecond) + missing(sentBySecond, receivedByFirst) + checked(first) +
           checked(second);
}

bool HonestPlayers::Connected() const {
    return first.State() == ClientState::Joined && second.State() == ClientState::Joined;
}

} // namespace ruckus
