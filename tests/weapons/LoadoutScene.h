#pragma once

#include "character/CharacterMotor.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "shared/GameEnums.h"
#include "support/TempDir.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ruckus::test {

/// One weapon of a test character's container.
struct WeaponSpec {
    enum class Kind { Gun, Melee, RocketLauncher };
    std::string id;
    /// Free (owned) or for sale.
    bool bought = true;
    Kind kind = Kind::Gun;
    ShootType shootType = ShootType::SingleOne;
    int pivots = 1;
    int magazine = 50;
    bool exclusive = false;
    float damage = 10.0f;
    /// Full pitch and yaw spread in degrees.
    Vector3 spread;
};

/// The weapons of content.md's plan, in its list order, by id only.
std::vector<WeaponSpec> PlannedWeapons();

/// A client in the offline room with a map's projectile pools (gun bullets that fly 200 units a
/// second, frag grenades), characters built in code the way the templates build them (a view, the motor, the
/// loadout and a "Guns" container of hidden weapon models), and the game mode set per test.
class LoadoutScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LoadoutScene();
    ~LoadoutScene() override;

    void SetMode(GameMode mode);
    /// Spawns a character with these weapons, each with a pivot 1 unit ahead of the chest per
    /// pivot; setup runs on the loadout before it wakes. Its start (the starting weapon) runs
    /// with the next frame.
    CharacterMotor& Character(const std::vector<WeaponSpec>& weapons,
                              const std::function<void(PlayerWeaponManager&)>& setup = {});
    void Frames(int count) { engine.RunFrames(count, kFrame); }
    static PlayerWeaponManager& Loadout(const CharacterMotor& motor);
    /// The id of the weapon in hand; empty for none.
    static std::string HeldId(const CharacterMotor& motor);
    /// The projectiles flying right now.
    static std::vector<BaseBulletScript*> LiveBullets();
    /// Log lines of Warning or worse since the scene was made.
    std::vector<std::string> warnings;

    TempDir content;
    Engine engine;
    EngineScope scope{engine};

private:
    GameObject* Build(Vector3 position) const;
    static void AddWeapon(Transform& guns, const WeaponSpec& spec);

    std::vector<WeaponSpec> pendingWeapons;
    std::function<void(PlayerWeaponManager&)> pendingSetup;
    Subscription logged;
};

} // namespace ruckus::test
