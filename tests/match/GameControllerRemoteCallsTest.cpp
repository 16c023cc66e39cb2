/*
 * Sends the call that ends a battle royale from a guest and from the master client and records who
 * acts on it. RpcTarget::All also runs a call on its sender, so the guest hears itself, while the
 * master ignores the guest.
 */
#include "OnlineMatch.h"

#include "platform/net/NetView.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::OnlineMatch;

TEST(GameControllerRemoteCalls, OnlyTheMasterClientEndsABattleRoyale) {
    OnlineMatch match{GameMode::PvPsandbox, {"master", "guest"}};
    std::vector<std::vector<std::string>> winners(2);
    std::vector<Subscription> finished;
    for (size_t i = 0; i < 2; ++i) {
        match.At(match.players[i], [&, i] {
            finished.push_back(GameController::BattleRoyaleFinished().Add(
                [&winners, i](const std::string& name) { winners[i].push_back(name); }));
        });
    }
    const auto send = [&](const OnlineMatch::Player& sender, const std::string& winner) {
        match.At(sender, [&] {
            sender.controller->GetComponent<NetView>()->Rpc("BattleRoyaleFinishedR", RpcTarget::All, winner);
        });
    };

    send(match.players[1], "guest");
    match.Steps(30);
    EXPECT_TRUE(winners[0].empty()) << "a guest may not end the match";
    send(match.players[0], "master");
    // Two names are due at the guest: its own, heard locally, and the master's, received over the
    // network.
    ASSERT_TRUE(match.StepUntil([&] { return winners[1].size() == 2; }));
    EXPECT_EQ(winners[1], (std::vector<std::string>{"guest", "master"}))
        << "the guest's own call ran at home only";
}

} // namespace
} // namespace ruckus
