#include "modes/DamageZome.h"

#include "match/OnlineMatch.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using test::OnlineMatch;

TEST(DamageZoneOnline, EachClientHurtsOnlyItsOwnCharacter) {
    OnlineMatch match{GameMode::PvPsandbox, {"first", "second"}};
    const float full = match.players[0].Local().HP();
    // One zone over every respawn point, in each client's copy of the map: each character stands
    // in it on both clients, and only its own client hurts it.
    for (const OnlineMatch::Player& player : match.players) {
        match.At(player, [] {
            GameObject& pit = GameObject::Create("FirePit");
            pit.GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
            BoxCollider& volume = pit.AddComponent<BoxCollider>();
            volume.SetSize({6.0f, 2.0f, 8.0f});
            volume.SetTrigger(true);
            DamageZome& zone = pit.AddComponent<DamageZome>();
            zone.damagePeriod = 1.0f;
            zone.damageVal = 10.0f;
        });
    }
    const auto healthEverywhere = [&] {
        std::vector<float> health;
        for (const OnlineMatch::Player& owner : match.players) {
            for (const OnlineMatch::Player& seenAt : match.players) {
                health.push_back(seenAt.CopyOf(owner).HP());
            }
        }
        return health;
    };
    ASSERT_TRUE(
        match.StepUntil([&] { return healthEverywhere() == std::vector<float>(4, full - 10.0f); }, 60));
    match.Steps(30);
    EXPECT_EQ(healthEverywhere(), std::vector<float>(4, full - 10.0f))
        << "one hit per period, not one per client";
}

} // namespace
} // namespace ruckus
