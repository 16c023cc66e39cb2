#include "LoopbackRig.h"

#include "platform/net/FaultyRelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <optional>

namespace ruckus {
namespace {

constexpr int32_t SceneView = 7;
/// Real seconds of traffic a test may take at most; the bad link makes every round trip 100 ms.
constexpr int MaxSteps = 30000;

/// A loopback rig whose clients reach the server only through a relay that loses 10 %, delays
/// 50 ms ± 10 ms, reorders 2 % and duplicates 5 % of the datagrams in each direction.
class FaultyNetwork : public testing::Test {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        // Short enough to wait for, long enough that a loaded machine pausing this process for a
        // moment does not look like silence from every client at once.
        options.peerTimeoutMs = 3000;
        return options;
    }

    FaultyNetwork() : rig(Options()), relay(rig.Server().Port(), NetworkFaults{}) {
        EXPECT_TRUE(relay.Start());
        rig.SetClientTarget(ServerAddress{"127.0.0.1", relay.Port()});
        rig.SetStepHook([this] { relay.Pump(); });
    }

    NetClient& Connected(const std::string& nickName) {
        NetClient& client = rig.AddClient(nickName);
        EXPECT_TRUE(
            rig.StepUntil([&] { return client.State() == ClientState::ConnectedToMaster; }, MaxSteps));
        return client;
    }

    void Join(NetClient& client, bool create) {
        if (create) {
            client.CreateRoom("Room", RoomOptions{10, true, true, {}, {}});
        } else {
            client.JoinRoom("Room");
        }
        ASSERT_TRUE(rig.StepUntil([&] { return client.State() == ClientState::Joined; }, MaxSteps));
    }

    NetClient& Joined(const std::string& nickName, bool create) {
        NetClient& client = Connected(nickName);
        Join(client, create);
        return client;
    }

    LoopbackRig rig;
    FaultyRelay relay;
};

/// The numbers of the calls each sender's calls arrived with, in arrival order.
struct Arrivals {
    explicit Arrivals(RoomClient& client)
        : subscription(client.RpcReceived.Add([this](const RpcCall& call) {
              bySender[call.sender].push_back(std::get<int32_t>(call.args.at(0)));
          })) {}

    std::map<int32_t, std::vector<int32_t>> bySender;
    Subscription subscription;
};

std::vector<int32_t> Numbers(int32_t first, int32_t count) {
    std::vector<int32_t> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

TEST_F(FaultyNetwork, DeliversReliableAndBufferedCallsExactlyOnceAndInOrder) {
    NetClient& host = Joined("host", true);
    NetClient& guest = Joined("guest", false);
    ASSERT_FALSE(HasFailure()) << "the clients did not get into the room";
    Arrivals atHost(host);
    Arrivals atGuest(guest);
    const int32_t hostActor = host.LocalPlayer()->actorNumber;
    const int32_t guestActor = guest.LocalPlayer()->actorNumber;

    constexpr int32_t Calls = 60;
    const RpcTarget targets[] = {RpcTarget::Others, RpcTarget::AllBuffered, RpcTarget::AllViaServer,
                                 RpcTarget::All};
    for (int32_t number = 0; number < Calls; ++number) {
        const RpcTarget target = targets[number % 4];
        host.SendRpc(SceneView, "Numbered", target, {number});
        guest.SendRpc(SceneView, "Numbered", target, {number});
        rig.Step();
    }
    ASSERT_TRUE(rig.StepUntil(
        [&] {
            return atHost.bySender[guestActor].size() == Calls && atGuest.bySender[hostActor].size() == Calls;
        },
        MaxSteps));

    NetClient& late = Connected("late");
    Arrivals atLate(late);
    Join(late, false);
    ASSERT_FALSE(HasFailure()) << "the late client did not get into the room";
    host.SendRpc(SceneView, "Numbered", RpcTarget::Others, {Calls});
    ASSERT_TRUE(rig.StepUntil([&] { return atLate.bySender[hostActor].size() == Calls / 4 + 1; }, MaxSteps));
    // The guest's copy of the last call may still be on its way through the losses; after it, a
    // stretch more of steps gives any duplicate the chance to show.
    rig.StepUntil([&] { return atGuest.bySender[hostActor].size() == Calls + 1; }, MaxSteps);
    rig.StepFor(300);

    EXPECT_EQ(atHost.bySender[guestActor], Numbers(0, Calls));
    EXPECT_EQ(atGuest.bySender[hostActor], Numbers(0, Calls + 1)) << "with the last call, sent to the others";
    // Each sender runs its All and AllBuffered calls at once and its AllViaServer calls on their
    // way back, so it sees three of every four of its own calls.
    EXPECT_EQ(atHost.bySender[hostActor].size(), Calls * 3 / 4);
    std::vector<int32_t> buffered;
    for (int32_t number = 1; number < Calls; number += 4) {
        buffered.push_back(number);
    }
    buffered.push_back(Calls);
    EXPECT_EQ(atLate.bySender[hostActor], buffered) << "the buffered calls, then the new one";
    buffered.pop_back();
    EXPECT_EQ(atLate.bySender[guestActor], buffered);
    EXPECT_GT(relay.Dropped(), 0u);
    EXPECT_GT(relay.Duplicated(), 0u);
    // The clients' own check of the server's numbering agrees.
    EXPECT_EQ(host.CallDelivery().received, static_cast<uint64_t>(Calls));
    for (NetClient* client : {&host, &guest, &late}) {
        EXPECT_EQ(client->CallDelivery().missing, 0u);
        EXPECT_EQ(client->CallDelivery().outOfOrder, 0u);
    }

    // The clock stays within half a round trip of the server's.
    for (NetClient* client : {&host, &guest, &late}) {
        EXPECT_LT(std::abs(client->Time() - rig.Server().Time()), client->PingMs() / 2000.0 + 0.001);
    }
}

TEST_F(FaultyNetwork, DropsAClientThatStopsAnsweringWithItsObjectsAndMastership) {
    NetClient& master = Joined("master", true);
    NetClient& other = Joined("other", false);
    ASSERT_FALSE(HasFailure()) << "the clients did not get into the room";
    const std::optional<int32_t> spawned = master.Spawn("Character", {}, {}, 0, {});
    ASSERT_TRUE(spawned.has_value());
    const int32_t character = *spawned;
    ASSERT_TRUE(rig.StepUntil([&] { return other.FindObject(character) != nullptr; }, MaxSteps));

    rig.Pause(master);
    ASSERT_TRUE(rig.StepUntil([&] { return other.IsMasterClient(); }, MaxSteps));
    EXPECT_EQ(other.FindObject(character), nullptr);
    EXPECT_EQ(other.CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(other.State(), ClientState::Joined)
        << "the live client, pinging through the same losses, stays";
}

} // namespace
} // namespace ruckus
