/*
 * Sets up an offline match in which a character with a chosen set of weapons can be spawned and
 * inspected. The constructor writes content files, starts the engine on them, joins an offline
 * room and installs a spawn function. Character stores the wanted weapons and then spawns through
 * the network, which calls back into Build to assemble the character from what was stored. The
 * weapons are made by hand from their specs, while bullets and grenades come from the written
 * templates through the pool manager.
 */
#include "LoadoutScene.h"

#include "character/CharacterAnimation.h"
#include "economy/ShopItem.h"
#include "match/MultiplayerController.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/OfflineClient.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/BaseMeleeWeapon.h"
#include "weapons/MiniRPG.h"
#include "weapons/WeaponsPoolManager.h"

namespace ruckus::test {

namespace {

bool WriteContent(const TempDir& folder) {
    folder.Write("templates/Projectiles/GunBullet.json",
                 R"({"name": "GunBullet", "components": [{"type": "GunBullet", "speed": 200}]})");
    folder.Write("templates/Projectiles/Grenade.json", R"({"name": "Grenade", "components": [
        {"type": "Rigidbody", "mass": 0.3}, {"type": "SphereCollider", "radius": 0.1},
        {"type": "ArmGrenade", "damage": 60, "lifeTime": 2}]})");
    return true;
}

GameObject& Child(Transform& parent, const std::string& name, Vector3 localPosition) {
    GameObject& object = GameObject::Create(name);
    // Parented first, with the local pose kept, so the position set next is measured from the
    // parent and not from the world.
    object.GetTransform().SetParent(&parent, false);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

BaseWeaponScript& AddWeaponComponent(GameObject& model, WeaponSpec::Kind kind) {
    switch (kind) {
    case WeaponSpec::Kind::Melee:
        return model.AddComponent<BaseMeleeWeapon>();
    case WeaponSpec::Kind::RocketLauncher:
        return model.AddComponent<MiniRPG>();
    default:
        // Every kind without a case of its own gets the plain weapon script.
        return model.AddComponent<BaseWeaponScript>();
    }
}

} // namespace

// Only the ids are filled in; the remaining fields keep the defaults of WeaponSpec.
std::vector<WeaponSpec> PlannedWeapons() {
    std::vector<WeaponSpec> weapons;
    for (const char* id : {"Pistol", "AK47", "3S", "Spas", "CopSG", "DualUzi", "Sniper", "Blaster", "RPG",
                           "M79", "GrenadeLauncher", "GrenadeGun", "FlameThrower", "Knife", "Sword",
                           "Chainsaw", "BoxingGloves", "Bow"}) {
        weapons.push_back(WeaponSpec{.id = id});
    }
    return weapons;
}

// The comma expression writes the templates before the engine receives the folder's path. It needs
// content to be constructed already, so that member must come before engine in the class.
LoadoutScene::LoadoutScene()
    : engine({.name = "loadout", .contentDir = (WriteContent(content), content.Path())}) {
    Log::SetPrintLevel(LogType::Error);
    // The callback stores into this scene, so the subscription must not outlive it. Other log
    // types are left out, which lets a test expect an empty list.
    logged = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        if (type == LogType::Warning || type == LogType::Error) {
            warnings.emplace_back(line);
        }
    });
    // Offline mode is chosen before connecting, so the connection and the room below stay on this
    // machine.
    Network::SetOfflineMode(true);
    Network::Client().Connect("v1");
    Network::Client().CreateRoom(std::string(OfflineClient::DefaultRoomName),
                                 RoomOptions{10, true, true, {}, {}});
    // The requested name and rotation are ignored; what gets built depends on the pending weapons
    // and setup.
    Network::SetSpawnFunction(
        [this](std::string_view, Vector3 position, Quaternion) { return Build(position); });
    GameObject& pools = GameObject::Create("Pools");
    WeaponsPoolManager& manager = pools.AddComponent<WeaponsPoolManager>();
    manager.gunBullet = TemplateRef("Projectiles/GunBullet");
    manager.grenade = TemplateRef("Projectiles/Grenade");
}

LoadoutScene::~LoadoutScene() {
    // The mode is shared by the whole program and not held by the scene, so it is put back for the
    // next test.
    MultiplayerController::gameType() = GameMode::PvPsandbox;
}

void LoadoutScene::SetMode(GameMode mode) {
    MultiplayerController::gameType() = mode;
}

CharacterMotor& LoadoutScene::Character(const std::vector<WeaponSpec>& weapons,
                                        const std::function<void(PlayerWeaponManager&)>& setup) {
    // Both must be stored before Instantiate, which runs Build before it returns.
    pendingWeapons = weapons;
    pendingSetup = setup;
    GameObject* character = Network::Instantiate("Character", Vector3::Zero, Quaternion::Identity, 0);
    EXPECT_NE(character, nullptr);
    return *character->GetComponent<CharacterMotor>();
}

GameObject* LoadoutScene::Build(Vector3 position) const {
    GameObject& root = GameObject::Create("Rooster");
    root.GetTransform().SetPosition(position);
    root.AddComponent<NetView>();
    root.AddComponent<CharacterMotor>();
    ShopItem& item = root.AddComponent<ShopItem>();
    item.id = "Rooster";
    item.isFreeGood = true;
    PlayerWeaponManager& loadout = root.AddComponent<PlayerWeaponManager>();
    GameObject& guns = Child(root.GetTransform(), "Guns", Vector3{0.3f, 1.3f, 0.3f});
    for (const WeaponSpec& spec : pendingWeapons) {
        AddWeapon(guns.GetTransform(), spec);
    }
    loadout.gunsContainer = Ref<GameObject>(guns);
    // Runs once the weapons hang under the container and the loadout knows it, but before the
    // caller gets the character, so a test can still adjust the loadout early.
    if (pendingSetup) {
        pendingSetup(loadout);
    }
    // It takes the reload call, as on the game's characters; with no animator it plays nothing.
    if (root.GetComponent<CharacterAnimation>() == nullptr) {
        // Added only when none is there yet, so a setup that brings its own does not end up with
        // two.
        root.AddComponent<CharacterAnimation>();
    }
    return &root;
}

void LoadoutScene::AddWeapon(Transform& guns, const WeaponSpec& spec) {
    GameObject& model = Child(guns, spec.id, Vector3::Zero);
    // The model is left inactive; nothing here switches it on again, so showing a weapon is up to
    // the loadout.
    model.SetActive(false);
    BaseWeaponScript& weapon = AddWeaponComponent(model, spec.kind);
    ShopItem& item = model.AddComponent<ShopItem>();
    item.id = spec.id;
    weapon.shootType = spec.shootType;
    weapon.MAX_AMMO = spec.magazine;
    weapon.zombieApocalypseExclusive = spec.exclusive;
    for (int pivot = 0; pivot < spec.pivots; ++pivot) {
        // Muzzles sit side by side 1 unit ahead: three pivots get x = 0, 0.1 and 0.2.
        GameObject& muzzle =
            Child(model.GetTransform(), "Pivot" + std::to_string(pivot), Vector3{0.1f * pivot, 0.0f, 1.0f});
        weapon.bulletPivots.emplace_back(muzzle.GetTransform());
    }
    GunInfo info;
    info.gunId = spec.id;
    // A weapon counts as bought by being marked free, so no purchase has to be recorded; the
    // others carry the price below.
    info.isFreeItem = spec.bought;
    info.price = 10;
    info.gunParams.push_back(GunParams{.damage = spec.damage});
    info.errorDelta = spec.spread;
    weapon.SetGunInfo(info);
}

PlayerWeaponManager& LoadoutScene::Loadout(const CharacterMotor& motor) {
    return *motor.GetComponent<PlayerWeaponManager>();
}

std::string LoadoutScene::HeldId(const CharacterMotor& motor) {
    const PlayerWeaponManager& loadout = Loadout(motor);
    // An empty string means that no weapon is held.
    return loadout.CurrentWeapon ? loadout.CurrentWeapon->gunId() : std::string();
}

// The pointers are borrowed from the scene and describe this moment only, so fetch them again
// after time has passed.
std::vector<BaseBulletScript*> LoadoutScene::LiveBullets() {
    return Object::FindObjectsOfType<BaseBulletScript>();
}

} // namespace ruckus::test
