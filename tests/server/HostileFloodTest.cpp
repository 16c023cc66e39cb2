/*
 * Overloads a server on loopback and checks that it drops, closes or puts off the client
 * responsible while the honest pair plays on. FloodUntilClosed sends one packet over and over
 * through DuringAttack, then checks the closing, the bytes sent back and the address's wait; the
 * parameterized test runs it with three kinds of request. The refusals test uses the same fixture
 * to bound log lines, and AnswerDebt shrinks the answer allowance to get a join put off until time
 * has repaid it.
 */
#include "Frames.h"
#include "HostileFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::Repeated;

/// A connection that keeps exceeding its budget for two seconds is closed.
ServerOptions QuickToClose() {
    ServerOptions options = LoopbackRig::TestOptions();
    options.limits.strikesToClose = 2;
    options.limits.logSummarySeconds = 0.5;
    return options;
}

class HostileFlood : public test::HostileFixture {
protected:
    HostileFlood() : HostileFixture(QuickToClose()) {
        // Subscribed after the base constructor has built the rig and the honest pair, so lines
        // logged while those start are not counted.
        logged = Log::MessageReceived().Add([this](std::string_view line, LogType) {
            serverLines += line.starts_with("[server]");
            leftOutLines += line.find("Left out") != std::string_view::npos;
        });
    }

    /// An attacker in the lobby that sends `packet` every round until the server closes it.
    void FloodUntilClosed(const std::vector<uint8_t>& packet) {
        NetClient& attacker = rig.Connected("flooder", "v1", true, HostileAddress);
        std::string reason;
        const Subscription closed = attacker.Disconnected.Add([&](const std::string& why) { reason = why; });
        // Read before the flood, so that bytes from connecting are not held against the answer
        // allowance.
        const uint64_t before = attacker.LinkTraffic().bytesReceived;
        const double start = rig.Server().Time();
        DuringAttack(
            [&] {
                // The hook goes on running after the close, because DuringAttack finishes its
                // round trip measurement before it first asks whether the attack is over.
                if (attacker.State() != ClientState::Disconnected) {
                    attacker.SendRawPacket(wire::ReliableChannel, packet);
                }
            },
            [&] { return attacker.State() == ClientState::Disconnected; });
        const double seconds = rig.Server().Time() - start;
        EXPECT_NE(reason.find("keeps sending more than the server takes"), std::string::npos) << reason;
        EXPECT_LT(seconds, 5.0);
        // What the server sent back stayed within the answer allowance.
        const ServerLimits& limits = rig.Server().Rooms().Options().limits;
        // The allowance is a burst plus a steady rate: 4096 and 4096 a second, for example, would
        // permit 12288 bytes over two seconds. The time covers the whole of DuringAttack, its
        // closing checks included.
        EXPECT_LE(static_cast<double>(attacker.LinkTraffic().bytesReceived - before),
                  limits.answerBytes.burst + limits.answerBytes.perSecond * seconds);
        EXPECT_GT(rig.Server().Stats().droppedFrames, 0u);
        // The two that remain are the honest pair.
        EXPECT_TRUE(rig.StepUntil([&] { return rig.Server().ClientCount() == 2; }));
        // Coming back at once gets it nowhere: its address waits a while.
        NetClient& again = rig.AddClient("again", "v1", HostileAddress);
        bool refused = false;
        const Subscription gone = again.Disconnected.Add([&](const std::string&) { refused = true; });
        EXPECT_TRUE(rig.StepUntil([&] { return refused; }));
        EXPECT_NE(again.State(), ClientState::ConnectedToMaster);
        EXPECT_EQ(rig.Connected("elsewhere", "v1", false, "127.0.0.3").State(),
                  ClientState::ConnectedToMaster);
    }

    Subscription logged;
    int serverLines = 0;
    int leftOutLines = 0;
};

struct FrameFloodCase {
    const char* name;
    std::vector<uint8_t> packet;
};

class FrameFlood : public HostileFlood, public testing::WithParamInterface<FrameFloodCase> {};

TEST_P(FrameFlood, DropsWhatGoesBeyondTheConnectionsBudgetAndClosesAConnectionThatKeepsAtIt) {
    FloodUntilClosed(GetParam().packet);
}

// GoogleTest appends each case's name to the test's name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FrameFlood,
                         testing::Values(FrameFloodCase{"LobbyRequests", Repeated(wire::JoinLobby{}, 1000)},
                                         FrameFloodCase{"StatisticsRequests",
                                                        Repeated(wire::StatsRequest{}, 1000)},
                                         FrameFloodCase{"Pings", Repeated(wire::Ping{1.0}, 1000)}),
                         [](const testing::TestParamInfo<FrameFloodCase>& info) { return info.param.name; });

TEST_F(HostileFlood, RefusalsAreLoggedAtABoundedRateWithCounts) {
    const int before = serverLines;
    const double start = rig.Server().Time();
    // Every one of these is refused with a log line of its own, within the connection's budget.
    NetClient& attacker = rig.InNewRoom("refused", "Elsewhere");
    const std::vector<uint8_t> packet = Repeated(wire::Destroy{424242}, 5);
    DuringAttack([&] { attacker.SendRawPacket(wire::ReliableChannel, packet); },
                 [&] { return rig.Server().Time() - start >= 1.5; });
    rig.StepFor(50);
    const double seconds = rig.Server().Time() - start;
    const Rate rate = rig.Server().Rooms().Options().limits.logLinesPerTopic;
    const auto topics = static_cast<double>(ServerLog::Topic::Count);
    // serverLines covers all topics, and each topic has its own burst and rate, hence the product;
    // ten lines are slack. With 3 topics, a burst of 5 and 2 a second, for example, two seconds
    // would allow 3 * 9 + 10 = 37.
    EXPECT_LE(serverLines - before, topics * (rate.burst + rate.perSecond * seconds) + 10);
    EXPECT_GT(rig.Server().Stats().logLinesLeftOut, 0u);
    EXPECT_TRUE(rig.StepUntil([&] { return leftOutLines > 0; }))
        << "the counts of lines left out are written";
}

class AnswerDebt : public test::HostileFixture {
protected:
    static ServerOptions Options() {
        ServerOptions options = LoopbackRig::TestOptions();
        options.limits.answerBytes = {4096, 4096};
        return options;
    }
    AnswerDebt() : HostileFixture(Options()) {}
};

TEST_F(AnswerDebt, AClientThatWasSentMuchLatelyIsToldToWaitAndLaterGetsIn) {
    NetClient& host = rig.InNewRoom("host", "Big");
    for (int object = 0; object < 12; ++object) {
        // Twelve objects with 500 characters each make 6000 characters, more than the 4096 burst,
        // so the joiner's first stay leaves it owing.
        host.Spawn("Crate", {}, {}, 0, {std::string(250, 'd'), std::string(250, 'e')});
    }
    NetClient& joiner = rig.InRoom("joiner", "Big");
    ASSERT_TRUE(rig.StepUntil([&] { return joiner.Objects().size() == 12; }));
    joiner.LeaveRoom();
    ASSERT_TRUE(rig.StepUntil([&] { return joiner.State() == ClientState::ConnectedToMaster; }));
    std::optional<JoinError> refused;
    const Subscription failed =
        joiner.JoinRoomFailed.Add([&](JoinError error, const std::string&) { refused = error; });
    joiner.JoinRoom("Big");
    ASSERT_TRUE(rig.StepUntil([&] { return refused.has_value(); })) << "the join is answered, not ignored";
    EXPECT_EQ(*refused, JoinError::TryLater);
    EXPECT_EQ(joiner.State(), ClientState::ConnectedToMaster);
    // At 4096 bytes a second, 1.5 seconds are worth 6144 bytes.
    const double paidBack = rig.Server().Time() + 1.5;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Server().Time() > paidBack; }));
    joiner.JoinRoom("Big");
    EXPECT_TRUE(rig.StepUntil([&] { return joiner.State() == ClientState::Joined; }));
    ExpectHonestPlayersUnharmed(honest.RoundTrip());
}

} // namespace
} // namespace ruckus
