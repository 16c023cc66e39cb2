#pragma once

#include "HonestPair.h"
#include "LoopbackRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace ruckus::test {

/// A loopback rig with two honest players in play, for the tests of hostile clients: whatever
/// the others do, the honest ones must lose no call and keep a round trip within twice the one
/// they had before.
class HostileFixture : public testing::Test {
protected:
    /// Hostile clients connect from this loopback address, the honest ones from 127.0.0.1.
    static constexpr const char* HostileAddress = "127.0.0.2";

    explicit HostileFixture(ServerOptions options = LoopbackRig::TestOptions());

    /// Budgets per connection so large that only the bound under test can stop a flood.
    static ServerOptions GenerousBudgets();

    /// Runs `attack` once per round while the honest players measure their round trip and, after
    /// that, until `over` holds; then checks what ExpectHonestPlayersUnharmed checks.
    void DuringAttack(
        const std::function<void()>& attack, const std::function<bool()>& over = [] { return true; });
    /// The honest players lost no call and their round trip is within twice the quiet one.
    void ExpectHonestPlayersUnharmed(double roundTrip);

    LoopbackRig rig;
    HonestPair honest;
    /// Their round trip before anything hostile happened, seconds.
    double quietRoundTrip = 0;
};

} // namespace ruckus::test
