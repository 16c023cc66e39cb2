#include "HostileFixture.h"

#include <algorithm>
#include <cstdio>

namespace ruckus::test {

namespace {

#if defined(__SANITIZE_ADDRESS__)
/// The sanitizers make every round of the rig several times slower.
constexpr double SlowerRounds = 4;
#else
constexpr double SlowerRounds = 1;
#endif

/// On loopback the quiet round trip is a round or two of the rig; below this the doubling
/// would measure the rig's own jitter rather than the server.
constexpr double RoundTripFloorSeconds = 0.002 * SlowerRounds;

} // namespace

HostileFixture::HostileFixture(ServerOptions options) : rig(std::move(options)), honest(rig) {
    quietRoundTrip = honest.RoundTrip();
}

ServerOptions HostileFixture::GenerousBudgets() {
    ServerOptions options = LoopbackRig::TestOptions();
    options.limits.frames = {1e7, 1e7};
    options.limits.inboundBytes = {1e9, 1e9};
    options.limits.answerBytes = {1e9, 1e9};
    return options;
}

void HostileFixture::DuringAttack(const std::function<void()>& attack, const std::function<bool()>& over) {
    rig.SetStepHook(attack);
    const double roundTrip = honest.RoundTrip();
    EXPECT_TRUE(rig.StepUntil([&] {
        honest.Exchange();
        return over();
    })) << "the attack did not end";
    rig.SetStepHook({});
    ExpectHonestPlayersUnharmed(roundTrip);
}

void HostileFixture::ExpectHonestPlayersUnharmed(double roundTrip) {
    EXPECT_LE(roundTrip, 2 * std::max(quietRoundTrip, RoundTripFloorSeconds))
        << "quiet round trip " << quietRoundTrip * 1000 << " ms";
    EXPECT_EQ(honest.LostCalls(), 0u);
    EXPECT_EQ(honest.first.State(), ClientState::Joined);
    EXPECT_EQ(honest.second.State(), ClientState::Joined);
}

} // namespace ruckus::test
