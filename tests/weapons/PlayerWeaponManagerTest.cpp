/*
 * Tests which weapon a character starts with, may select, cycle to or see in the menu under each
 * mode's rules, and how its grenades are counted, refilled and thrown. Armed sets the mode and the
 * stored gun, builds the character and runs one frame, in which the loadout picks its starting
 * weapon. The tests then drive the loadout through direct calls, RPCs or the motor's events and
 * mostly read the result back as weapon ids. Mode and profile have to be in place before that
 * first frame, because the starting choice depends on both.
 */
#include "LoadoutScene.h"

#include "economy/StorageController.h"
#include "platform/net/NetView.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/BaseGrenade.h"
#include "weapons/BaseWeaponScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus::test {
namespace {

/// The special-mode weapon ids a character template sets.
struct SpecialIds {
    // The fields are filled by position in kAllIds and in the rows below, so their order matters:
    // {"", "", "", "NoSuchGun"} sets bhopMelee. An empty id means the template names no weapon for
    // that mode.
    std::string battleRoyale;
    std::string battleGrd;
    std::string rpgBattle;
    std::string bhopMelee;
    std::string survivalKnife;
    std::string zombieApocalypse;
};

// One case of the starting choice: the mode, the template's ids and the stored gun go in, and the
// id of the weapon in hand comes out.
struct StartRow {
    GameMode mode;
    SpecialIds ids;
    /// The selected gun stored in the profile; empty for none.
    std::string stored;
    // Empty when the character must start with no weapon in hand.
    std::string expected;
};

/// Bought pistol, rifle and two shotguns, a shotgun for sale, the zombie-only blaster, two melee
/// weapons and a rocket launcher.
std::vector<WeaponSpec> Arsenal() {
    // The order is part of the tests. Spas stands before CopSG and Knife before Sword, so they are
    // the fallbacks for shotguns and for the survival knife, while 3S comes earlier but is passed
    // over because it is for sale. Some tests also use the positions as numbers, such as 1 for
    // AK47 and 3 for Spas.
    return {{.id = "Pistol"},
            {.id = "AK47"},
            {.id = "3S", .bought = false},
            {.id = "Spas"},
            {.id = "CopSG"},
            {.id = "Blaster", .exclusive = true},
            {.id = "Knife", .kind = WeaponSpec::Kind::Melee},
            {.id = "Sword", .kind = WeaponSpec::Kind::Melee},
            {.id = "RPG", .kind = WeaponSpec::Kind::RocketLauncher}};
}

class LoadoutTest : public LoadoutScene {
protected:
    // The profile has to exist before Armed stores a gun through StorageController::instance().
    LoadoutTest() { GameObject::Create("Profile").AddComponent<StorageController>(); }

    // Returns a character that has already chosen its starting weapon. With no stored gun the
    // profile is left untouched, which stands for a player who has not selected one.
    CharacterMotor& Armed(GameMode mode, const SpecialIds& ids = {}, const std::string& stored = {},
                          std::vector<WeaponSpec> weapons = Arsenal()) {
        SetMode(mode);
        if (!stored.empty()) {
            StorageController::instance()->SetPlayerSelectedGun("Rooster", stored);
        }
        // The ids are captured by value because the scene has a member that holds a pending setup,
        // and a copy does not depend on how long the argument lives.
        CharacterMotor& motor = Character(weapons, [ids](PlayerWeaponManager& loadout) {
            loadout.defaultBattleRoyaleGunId = ids.battleRoyale;
            loadout.battleGrdGunId = ids.battleGrd;
            loadout.rpgBattleGunId = ids.rpgBattle;
            loadout.bhopMeleeGunId = ids.bhopMelee;
            loadout.survivalKnifeGunId = ids.survivalKnife;
            loadout.zombieApocalypseGunId = ids.zombieApocalypse;
        });
        // The loadout's start runs with this frame; before it there would be no weapon in hand to
        // test.
        Frames(1);
        return motor;
    }

    // Gives the position in the container, or -1 for an id that is not there. The comparison is
    // case-sensitive, and callers pass the result straight on as an index, so they must name a
    // weapon of the list.
    static int IndexOf(const CharacterMotor& motor, const std::string& id) {
        const auto weapons = Loadout(motor).AllPlayerGuns();
        for (int index = 0; index < static_cast<int>(weapons.size()); ++index) {
            if (weapons[index]->gunId() == id) {
                return index;
            }
        }
        return -1;
    }

    // Keeps the order of the container, so expected menus have to be written in list order and not
    // in the order of pickup.
    static std::vector<std::string> MenuIds(const CharacterMotor& motor) {
        std::vector<std::string> ids;
        const PlayerWeaponManager& loadout = Loadout(motor);
        for (const BaseWeaponScript* weapon : loadout.AllPlayerGuns()) {
            if (loadout.IsWeaponShownInSelectionMenu(weapon)) {
                ids.push_back(weapon->gunId());
            }
        }
        return ids;
    }
};

class LoadoutStartTest : public LoadoutTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(LoadoutStartTest, SelectsTheModesStartingWeaponOnTheOwner) {
    const StartRow& row = GetParam();
    const CharacterMotor& motor = Armed(row.mode, row.ids, row.stored);
    EXPECT_EQ(HeldId(motor), row.expected);
    const PlayerWeaponManager& loadout = Loadout(motor);
    // Counting the active models catches an old weapon left visible beside the new one, which the
    // held id alone would not show.
    int shown = 0;
    for (const BaseWeaponScript* weapon : loadout.AllPlayerGuns()) {
        shown += weapon->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, row.expected.empty() ? 0 : 1) << "exactly the weapon in hand is shown";
}

// The survival id is written "sword" while the weapon is "Sword". The Survival row still expects
// the Sword, so that lookup has to ignore case.
const SpecialIds kAllIds{"Sword", "RPG", "RPG", "Knife", "sword", "AK47"};

// In the ordinary modes the stored gun wins, and the first weapon of the list stands in when none
// is stored. Special modes prefer the template's id over the stored gun. Without an id they
// differ: BattleGrd leaves the hand empty, RPGBattle and BHop use the stored gun, ZombieApocalypse
// takes the exclusive weapon and Survival the first melee weapon. ShotgunsOnly keeps a stored gun
// only if it is a bought shotgun, so both AK47 and the unbought 3S lead to Spas.
INSTANTIATE_TEST_SUITE_P(EveryMode, LoadoutStartTest,
                         ::testing::Values(StartRow{GameMode::PvPsandbox, {}, "", "Pistol"},
                                           StartRow{GameMode::PvPsandbox, kAllIds, "AK47", "AK47"},
                                           StartRow{GameMode::TeamFight, kAllIds, "Spas", "Spas"},
                                           StartRow{GameMode::Sandbox, {}, "AK47", "AK47"},
                                           StartRow{GameMode::ZombieSurvival, {}, "AK47", "AK47"},
                                           StartRow{GameMode::CaptureFlag, {}, "Spas", "Spas"},
                                           StartRow{GameMode::BattleRoyalePvP, kAllIds, "AK47", "Sword"},
                                           StartRow{GameMode::BattleRoyaleTeams, kAllIds, "AK47", "Sword"},
                                           StartRow{GameMode::BattleGrd, kAllIds, "AK47", "RPG"},
                                           StartRow{GameMode::BattleGrd, {}, "AK47", ""},
                                           StartRow{GameMode::RPGBattle, kAllIds, "AK47", "RPG"},
                                           StartRow{GameMode::RPGBattle, {}, "AK47", "AK47"},
                                           StartRow{GameMode::BHop, kAllIds, "AK47", "Knife"},
                                           StartRow{GameMode::BHop, {}, "AK47", "AK47"},
                                           StartRow{GameMode::ZombieApocalypse, kAllIds, "Pistol", "AK47"},
                                           StartRow{GameMode::ZombieApocalypse, {}, "Pistol", "Blaster"},
                                           StartRow{GameMode::ShotgunsOnly, {}, "CopSG", "CopSG"},
                                           StartRow{GameMode::ShotgunsOnly, {}, "AK47", "Spas"},
                                           StartRow{GameMode::ShotgunsOnly, {}, "3S", "Spas"},
                                           StartRow{GameMode::Survival, kAllIds, "AK47", "Sword"},
                                           StartRow{GameMode::Survival, {}, "AK47", "Knife"},
                                           StartRow{
                                               GameMode::BHop, {"", "", "", "NoSuchGun"}, "AK47", "AK47"}));

// The stored Pistol is no shotgun and both shotguns are for sale, so list order decides and Spas
// comes before 3S.
TEST_F(LoadoutTest, ShotgunsOnlyStartsWithTheFirstShotgunWhenNoneIsBought) {
    const CharacterMotor& motor =
        Armed(GameMode::ShotgunsOnly, {}, "Pistol",
              {{.id = "Pistol"}, {.id = "Spas", .bought = false}, {.id = "3S", .bought = false}});
    EXPECT_EQ(HeldId(motor), "Spas");
}

TEST_F(LoadoutTest, ShotgunsOnlyAllowsOnlyShotguns) {
    CharacterMotor& motor = Armed(GameMode::ShotgunsOnly, {}, "CopSG");
    PlayerWeaponManager& loadout = Loadout(motor);
    // Three ways of selecting are tried, two by index and one by name, because the mode's rule has
    // to hold in all of them.
    loadout.SelectWeapon(IndexOf(motor, "AK47"));
    loadout.SelectWeaponById(IndexOf(motor, "Knife"));
    loadout.SelectWeapon(std::string_view("Pistol"));
    EXPECT_EQ(HeldId(motor), "CopSG");
    // 3S is for sale, yet it can be selected and is listed in the menu: in this mode the kind of
    // weapon counts and not whether it is owned. The PvPsandbox menu further down leaves it out.
    loadout.SelectWeaponById(IndexOf(motor, "3S"));
    EXPECT_EQ(HeldId(motor), "3S");
    EXPECT_EQ(MenuIds(motor), (std::vector<std::string>{"3S", "Spas", "CopSG"}));
}

TEST_F(LoadoutTest, SurvivalHoldsOnlyTheSurvivalKnife) {
    CharacterMotor& motor = Armed(GameMode::Survival);
    PlayerWeaponManager& loadout = Loadout(motor);
    // Cycling, selecting and picking up must all leave the knife in hand. The Sword is tried too,
    // since being a melee weapon is not enough.
    loadout.SelectNextWeapon(1);
    loadout.SelectWeaponById(IndexOf(motor, "AK47"));
    loadout.SelectWeapon(IndexOf(motor, "Sword"));
    loadout.AddWeapon("AK47");
    EXPECT_EQ(HeldId(motor), "Knife");
    EXPECT_EQ(MenuIds(motor), std::vector<std::string>{"Knife"});
}

TEST_F(LoadoutTest, ZombieApocalypseKeepsTheStartingWeapon) {
    CharacterMotor& motor = Armed(GameMode::ZombieApocalypse);
    PlayerWeaponManager& loadout = Loadout(motor);
    ASSERT_EQ(HeldId(motor), "Blaster");
    loadout.SelectWeapon(IndexOf(motor, "AK47"));
    loadout.SelectWeaponById(IndexOf(motor, "Pistol"));
    loadout.SelectNextWeapon(-1);
    loadout.AddWeapon("Spas");
    EXPECT_EQ(HeldId(motor), "Blaster");
    // The pickup must not even mark the weapon as active, or it could turn up in the menu.
    EXPECT_FALSE(loadout.AllPlayerGuns()[IndexOf(motor, "Spas")]->isActiveBattleRoyale);
    EXPECT_EQ(MenuIds(motor), std::vector<std::string>{"Blaster"}) << "only exclusive weapons are active";
}

TEST_F(LoadoutTest, ZombieOnlyWeaponsStayOutOfOtherModesMenus) {
    const CharacterMotor& motor = Armed(GameMode::PvPsandbox);
    // Two weapons of the arsenal are missing here: Blaster because it is exclusive, and 3S because
    // it is not bought.
    EXPECT_EQ(MenuIds(motor),
              (std::vector<std::string>{"Pistol", "AK47", "Spas", "CopSG", "Knife", "Sword", "RPG"}));
}

TEST_F(LoadoutTest, BattleRoyaleMenuOffersTheStartingAndPickedUpWeapons) {
    CharacterMotor& motor = Armed(GameMode::BattleRoyalePvP, kAllIds);
    PlayerWeaponManager& loadout = Loadout(motor);
    // Of the three pickups only Spas counts: Blaster is exclusive to the zombie mode and the last
    // id matches no weapon. The Sword needs no pickup because it is the starting weapon.
    loadout.AddWeapon("Spas");
    loadout.AddWeapon("Blaster");
    loadout.AddWeapon("NoSuchGun");
    EXPECT_EQ(MenuIds(motor), (std::vector<std::string>{"Spas", "Sword"}));
}

TEST_F(LoadoutTest, CyclingWrapsAroundTheWholeList) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox, {}, "",
                                  {{.id = "Pistol"}, {.id = "AK47"}, {.id = "Spas"}, {.id = "Knife"}});
    PlayerWeaponManager& loadout = Loadout(motor);
    // Starts on the last of four weapons, so one step forward goes from 3 to 0 and one step back
    // from 0 to 3.
    loadout.SelectWeaponById(3);
    loadout.SelectNextWeapon(1);
    EXPECT_EQ(loadout.CurrentWeaponIndex, 0);
    EXPECT_EQ(HeldId(motor), "Pistol");
    loadout.SelectNextWeapon(-1);
    EXPECT_EQ(loadout.CurrentWeaponIndex, 3);
    EXPECT_EQ(HeldId(motor), "Knife");
}

TEST_F(LoadoutTest, ShotgunsOnlyCyclesThroughTheShotgunRing) {
    const std::vector<WeaponSpec> weapons{{.id = "Pistol"}, {.id = "AK47"}, {.id = "3S"},
                                          {.id = "Knife"},  {.id = "Bow"},  {.id = "Spas"}};
    struct Case {
        int from;
        int sign;
        int expected;
    };
    // The shotguns stand at 2 and 5, and the ring joins them. From the rifle at 1 a step forward
    // finds 2, while a step back passes 0, wraps and finds 5. From 5 forward the search wraps to
    // 2, and from 2 backward to 5. A sign of 0 stays where it is.
    for (const Case step :
         {Case{1, 1, 2}, Case{1, -1, 5}, Case{5, 1, 2}, Case{2, -1, 5}, Case{2, 1, 5}, Case{2, 0, 2}}) {
        // A new character per step keeps the selection of one case from affecting the next.
        CharacterMotor& motor = Armed(GameMode::ShotgunsOnly, {}, "3S", weapons);
        PlayerWeaponManager& loadout = Loadout(motor);
        // Stand for a non-shotgun or a shotgun in hand, as the state after a pickup or a join would be.
        loadout.CurrentWeaponIndex = step.from;
        loadout.SelectNextWeapon(step.sign);
        EXPECT_EQ(IndexOf(motor, HeldId(motor)), step.expected)
            << "from " << step.from << " by " << step.sign;
    }
}

TEST_F(LoadoutTest, WeaponIndexBeyondTheListChangesNothingAndIsLogged) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox, {}, "AK47");
    const NetView& view = *motor.GetComponent<NetView>();
    warnings.clear();
    // The RPC is sent directly, as another client could send it, with an index far beyond the nine
    // weapons. The weapon in hand and the index must both stay, and the one warning has to show
    // the call with its argument.
    view.Rpc("CreateWeaponRPC", RpcTarget::All, uint8_t{200});
    EXPECT_EQ(HeldId(motor), "AK47");
    EXPECT_EQ(Loadout(motor).CurrentWeaponIndex, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("CreateWeaponRPC(200)"), std::string::npos) << warnings[0];
    view.Rpc("CreateWeaponRPC", RpcTarget::All, uint8_t{3});
    EXPECT_EQ(HeldId(motor), "Spas") << "a weapon of the list still switches";
}

TEST_F(LoadoutTest, GrenadePickupsStopAtCapacityAndRespawnRefills) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox);
    PlayerWeaponManager& loadout = Loadout(motor);
    // Frag grenades start full, so smoke grenades are lowered to 1 to leave room for a pickup. The
    // return value tells the pickup whether it was taken.
    loadout.smokeGrenadesCount = 1;
    EXPECT_EQ(loadout.grenadesCount, loadout.MAX_GRENADES);
    EXPECT_FALSE(loadout.FindedGrenade(1, BulletType::Grenade))
        << "a full kind leaves the pickup on the ground";
    EXPECT_TRUE(loadout.FindedGrenade(1, BulletType::SmokeGrenade));
    EXPECT_EQ(loadout.smokeGrenadesCount, 2);
    // A missile is not a kind the loadout carries, so it is refused whatever the counts are.
    EXPECT_FALSE(loadout.FindedGrenade(1, BulletType::Missile_1));
    loadout.grenadesCount = 0;
    loadout.molotovGrenadesCount = 0;
    loadout.OnRespawn();
    EXPECT_EQ(loadout.grenadesCount, loadout.MAX_GRENADES);
    EXPECT_EQ(loadout.molotovGrenadesCount, loadout.MAX_MOLOTOV_GRENADES);
}

TEST_F(LoadoutTest, DeathAndRespawnRefillTheMagazineAndTheGrenades) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox, {}, "AK47");
    PlayerWeaponManager& loadout = Loadout(motor);
    BaseWeaponScript& rifle = *loadout.CurrentWeapon;
    rifle.SetAmmo(3);
    // Raising the motor's events stands in for a real death and respawn, so this also checks that
    // the loadout listens to them.
    motor.PlayerCrashed.Raise(motor);
    EXPECT_EQ(rifle.ammo(), rifle.MAX_AMMO);
    // The magazine is emptied again, otherwise the refill at death would hide a missing refill at
    // respawn.
    rifle.SetAmmo(3);
    loadout.grenadesCount = 0;
    // Hidden as after a death, so that the last check proves the respawn shows the weapon again.
    loadout.HideCurrentGun(true);
    motor.PlayerRespawned.Raise(motor);
    EXPECT_EQ(rifle.ammo(), rifle.MAX_AMMO);
    EXPECT_EQ(loadout.grenadesCount, loadout.MAX_GRENADES);
    EXPECT_TRUE(rifle.GetGameObject().ActiveSelf());
}

TEST_F(LoadoutTest, BattleGrdFragGrenadesNeverRunOut) {
    CharacterMotor& motor = Armed(GameMode::BattleGrd, kAllIds);
    EXPECT_EQ(Loadout(motor).grenadesCount, PlayerWeaponManager::kUnlimitedGrenades);
    // A respawn refills the other modes to MAX_GRENADES; here it must keep the unlimited count and
    // not replace it with that limit.
    Loadout(motor).OnRespawn();
    EXPECT_EQ(Loadout(motor).grenadesCount, PlayerWeaponManager::kUnlimitedGrenades);
}

TEST_F(LoadoutTest, ThrowsAreRefusedWithoutGrenadesOrForKindsThatDoNotExist) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox);
    PlayerWeaponManager& loadout = Loadout(motor);
    GameObject& pivot = GameObject::Create("GrenadePivot");
    motor.grenagePivot = Ref<Transform>(pivot.GetTransform());
    loadout.smokeGrenadesCount = 0;
    loadout.molotovGrenadesCount = 2;
    // The buffered type serves as a marker: a refused throw leaves the 2 in place, an accepted one
    // overwrites it.
    motor.bufGrenadeType = 2;
    motor.ThrowGrenade(4);
    EXPECT_EQ(motor.bufGrenadeType, 2) << "no smoke grenade left: no throw";
    warnings.clear();
    // Neither 7 nor 9 is a grenade kind. One comes through the local call and the other through
    // the RPC, and each must log one warning.
    motor.ThrowGrenade(7);
    motor.GetComponent<NetView>()->Rpc("ThrowGrenadeRPC", RpcTarget::All, uint8_t{9});
    EXPECT_EQ(motor.bufGrenadeType, 2);
    EXPECT_EQ(warnings.size(), 2u);
    motor.ThrowGrenade(5);
    EXPECT_EQ(motor.bufGrenadeType, 5);
    // Three throw events meet two Molotovs, so the count goes 2, 1, 0 and has to stay at 0 instead
    // of turning negative.
    motor.ThrowGrenadeAnimEvent();
    motor.ThrowGrenadeAnimEvent();
    motor.ThrowGrenadeAnimEvent();
    EXPECT_EQ(loadout.molotovGrenadesCount, 0) << "the count stops at 0";
}

TEST_F(LoadoutTest, ThePreviewShowsTheEquippedWeaponWithinTheModesRules) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox, {}, "AK47");
    PlayerWeaponManager& loadout = Loadout(motor);
    // Lists the visible models instead of the held id, because the preview is judged by what can
    // be seen.
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const BaseWeaponScript* weapon : loadout.AllPlayerGuns()) {
            if (weapon->GetGameObject().ActiveSelf()) {
                ids.push_back(weapon->gunId());
            }
        }
        return ids;
    };
    loadout.EquipGun("Spas");
    EXPECT_EQ(shown(), std::vector<std::string>{"Spas"});
    // The bullet pivot has to follow the newly equipped weapon, or shots would start from the old
    // one.
    EXPECT_EQ(&loadout.FirstBulletPivot(), loadout.CurrentWeapon->bulletPivots.front().Get());
    loadout.EquipGun("Blaster");
    EXPECT_EQ(shown(), std::vector<std::string>{"Spas"}) << "the zombie-only weapon is not for this mode";
    // The mode changes while the same character lives on, so EquipGun must check the rules at the
    // time of the call. A refused weapon leaves the previous one visible, even if that one would
    // not be allowed now.
    SetMode(GameMode::Survival);
    loadout.EquipGun("AK47");
    EXPECT_EQ(shown(), std::vector<std::string>{"Spas"});
    loadout.EquipGun("Knife");
    EXPECT_EQ(shown(), std::vector<std::string>{"Knife"});
    SetMode(GameMode::ZombieApocalypse);
    loadout.EquipGun("Pistol");
    EXPECT_EQ(HeldId(motor), "Knife");
}

TEST_F(LoadoutTest, AThrownGrenadeLeavesTheHandAtTheThrowEventAndCreditsTheThrower) {
    CharacterMotor& motor = Armed(GameMode::PvPsandbox);
    GameObject& pivot = GameObject::Create("GrenadePivot");
    pivot.GetTransform().SetPosition(Vector3{0.35f, 1.5f, 0.5f});
    motor.grenagePivot = Ref<Transform>(pivot.GetTransform());
    // This only starts the throw. The grenade is created and counted at the animation event, so a
    // test that skips the event sees no grenade.
    motor.ThrowGrenade(2);
    EXPECT_TRUE(Object::FindObjectsOfType<BaseGrenade>().empty()) << "the throw animation has only started";
    motor.ThrowGrenadeAnimEvent();
    const std::vector<BaseGrenade*> thrown = Object::FindObjectsOfType<BaseGrenade>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(Loadout(motor).grenadesCount, Loadout(motor).MAX_GRENADES - 1);
    EXPECT_LT(Vector3::Distance(thrown[0]->GetTransform().Position(), pivot.GetTransform().Position()),
              1e-4f);
    EXPECT_EQ(thrown[0]->parentViewID, motor.GetComponent<NetView>()->ViewId());
    EXPECT_TRUE(thrown[0]->isOriginal) << "the thrower's own copy deals the blast's damage";
    // The pivot is not rotated, so its forward is the world's forward and the dot product is the
    // speed along the throw. The limit of 12 leaves some slack below the strength of 13.
    EXPECT_GT(Vector3::Dot(thrown[0]->GetComponent<Rigidbody>()->Velocity(), Vector3::Forward), 12.0f)
        << "thrown along the pivot with strength 13";
    // Once the animation has ended, the weapon in hand must be visible again.
    motor.ThrowGrenadeAnimEnd();
    EXPECT_TRUE(Loadout(motor).CurrentWeapon->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace ruckus::test
