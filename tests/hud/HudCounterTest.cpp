/*
 * Pins how the HUD writes counts, first through the formatter alone and then through the
 * ammunition and grenade labels of a running HUD. The largest int stands for an endless supply and
 * shows as the infinity sign; other counts above 999 become 999+ and negative ones 0. The HUD
 * tests hand weapon names to the rig, which loads the game's own templates for them.
 */
#include "hud/HudCounter.h"
#include "hud/HudRig.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

const std::string kAmmo = "MainUI/TopBar/WeaponWidget/Count";

TEST(HudCounterTest, EveryCountFitsItsButtonAndTheEndlessSupplyIsASign) {
    // The largest int minus one sits right beside the endless mark and must still read as an
    // ordinary large count.
    const std::pair<int, std::string> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "999+"},
        {std::numeric_limits<int>::max() - 1, "999+"},
        {-3, "0"},
        {std::numeric_limits<int>::max(), "\u221E"},
    };
    for (const auto& [count, shown] : cases) {
        EXPECT_EQ(HudCounter::Format(count), shown) << count;
        // The size is in bytes, not letters: the infinity sign takes three in UTF-8, 999+ takes
        // four.
        EXPECT_LE(HudCounter::Format(count).size(), 4u) << count;
    }
}

TEST(HudCounterTest, TheAmmunitionCounterFollowsEveryKindOfWeapon) {
    HudRig rig(GameMode::TeamFight, true, SystemLanguage::English,
               {"Pistol", "Knife", "FlameThrower", "Bow", "RPG", "GrenadeLauncher"});
    PlayerWeaponManager& loadout = *rig.Player().GetComponent<PlayerWeaponManager>();
    struct Row {
        std::string weapon;
        /// Empty: the counter is hidden.
        std::string shown;
    };
    for (const Row& row : {Row{"Pistol", "12"}, Row{"Knife", ""}, Row{"FlameThrower", "\u221E"},
                           Row{"Bow", "10"}, Row{"RPG", "1"}, Row{"GrenadeLauncher", "6"}}) {
        loadout.SelectWeapon(row.weapon);
        rig.Frames(1);
        ASSERT_NE(loadout.CurrentWeapon.Get(), nullptr) << row.weapon;
        // No frame runs between this reset and the checks, so the counter must already be right
        // when the call returns.
        loadout.CurrentWeapon->ResetAmmoCount();
        const GameObject& counter = rig.Find(kAmmo);
        EXPECT_EQ(counter.ActiveSelf(), !row.shown.empty()) << row.weapon;
        if (!row.shown.empty()) {
            EXPECT_EQ(counter.GetComponent<Text>()->text, row.shown) << row.weapon;
        }
    }
}

TEST(HudCounterTest, BattleGrdsEndlessFragGrenadesShowAsASign) {
    HudRig rig(GameMode::BattleGrd, true, SystemLanguage::English, {"Pistol"});
    // The test sets no grenade count itself; the sign must come from the way the mode starts.
    EXPECT_EQ(rig.Find("MainUI/PlayerControlsPanel/GrenadeButton/Count").GetComponent<Text>()->text,
              "\u221E");
    rig.Window().SetAmmo(std::numeric_limits<int>::max());
    EXPECT_EQ(rig.Find(kAmmo).GetComponent<Text>()->text, "\u221E");
}

} // namespace
} // namespace ruckus
