/*
 * Follows one pistol shot across two game clients joined through a loopback server, from the
 * trigger to the health both of them show. Each Client owns an engine, and calls that depend on
 * the current engine go through With. The fixture steps the server and then the clients, and
 * everything that crosses the network is awaited with StepUntil. The order matters: the first
 * client creates the room, the second joins it, both spawn a character, and the shot comes only
 * when the copies hold their weapons.
 */
#include "server/LoopbackRig.h"

#include "character/BodyPartDmgReceiver.h"
#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/BoxCollider.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {
namespace {

constexpr float kPistolDamage = 10.0f;

/// One game client: an engine in the rig's room with the map's projectile pools, whose spawns
/// of "Character" build a character with a body-part hitbox and a pistol.
struct Client {
    // Makes this client's engine the current one while the action runs, so static calls such as
    // Network::Client() and GameObject::Create act on it. The scope ends after the result has been
    // formed. decltype(auto) passes a returned reference through unchanged, which Net() relies on.
    template <class F>
    decltype(auto) With(F&& action) {
        const EngineScope scope(engine);
        return action();
    }

    // Only begins the connection: the client reaches the master after later steps, which InRoom
    // waits for. The spawn function is set before connecting, so it is in place before a room can
    // ask for a character.
    Client(LoopbackRig& rig, const std::string& name, const test::TempDir& content)
        : engine(EngineConfig{.name = name, .contentDir = content.Path()}) {
        With([&] {
            Network::SetServer(ServerAddress{"127.0.0.1", rig.Server().Port()});
            Network::SetSpawnFunction([](std::string_view, Vector3 position, Quaternion rotation) {
                return &Character(position, rotation);
            });
            Network::Client().SetNickName(name);
            EXPECT_TRUE(Network::Client().Connect("v1"));
            // Names the template that the fixture's constructor writes into the content directory.
            GameObject::Create("Pools").AddComponent<WeaponsPoolManager>().gunBullet =
                TemplateRef("Projectiles/GunBullet");
        });
    }

    // Builds the same object tree for a local spawn and for one that comes from the other client.
    // Nothing here depends on who owns the character.
    static GameObject& Character(Vector3 position, Quaternion rotation) {
        GameObject& root = GameObject::Create("Rooster");
        root.GetTransform().SetPositionAndRotation(position, rotation);
        root.AddComponent<NetView>();
        CharacterMotor& motor = root.AddComponent<CharacterMotor>();
        PlayerWeaponManager& loadout = root.AddComponent<PlayerWeaponManager>();
        GameObject& torso = GameObject::Create("Torso");
        torso.SetTag("BodyPart");
        torso.GetTransform().SetParent(&root.GetTransform(), false);
        // Set after parenting, so it is relative to the root. The 1 unit tall box spans heights
        // 0.55 to 1.55, and its centre at 1.05 is the point the shooter aims at.
        torso.GetTransform().SetLocalPosition(Vector3{0.0f, 1.05f, 0.0f});
        torso.AddComponent<BoxCollider>().SetSize(Vector3{0.8f, 1.0f, 0.8f});
        torso.AddComponent<BodyPartDmgReceiver>().myPlayer = Ref<CharacterMotor>(motor);
        GameObject& guns = GameObject::Create("Guns");
        guns.GetTransform().SetParent(&root.GetTransform(), false);
        loadout.gunsContainer = Ref<GameObject>(guns);
        GameObject& pistol = GameObject::Create("Pistol");
        pistol.GetTransform().SetParent(&guns.GetTransform(), false);
        pistol.GetTransform().SetLocalPosition(Vector3{0.3f, 1.3f, 0.0f});
        // The pistol is inactive before its weapon and item components are added and filled in,
        // and this function leaves it so. The wait on HeldBy shows when the loadout has picked it.
        pistol.SetActive(false);
        BaseWeaponScript& weapon = pistol.AddComponent<BaseWeaponScript>();
        ShopItem& item = pistol.AddComponent<ShopItem>();
        item.id = "Pistol";
        item.isFreeGood = true;
        GameObject& muzzle = GameObject::Create("Muzzle");
        muzzle.GetTransform().SetParent(&pistol.GetTransform(), false);
        // With the containers at their default pose the muzzle sits at (0.3, 1.3, 0.6) from the
        // root, ahead of the torso box, whose front face is at z 0.4.
        muzzle.GetTransform().SetLocalPosition(Vector3{0.0f, 0.0f, 0.6f});
        weapon.bulletPivots.emplace_back(muzzle.GetTransform());
        GunInfo info;
        info.gunId = "Pistol";
        info.gunParams.push_back(GunParams{.damage = kPistolDamage});
        weapon.SetGunInfo(info);
        return root;
    }

    // The lambda's return type is spelled out because plain deduction would drop the reference and
    // return the RoomClient by value.
    RoomClient& Net() {
        return With([]() -> RoomClient& { return Network::Client(); });
    }

    /// This client's copy of the character with that view id, or none.
    CharacterMotor* Copy(int viewId) {
        return With([viewId]() -> CharacterMotor* {
            NetView* view = NetView::Find(viewId);
            return view != nullptr ? view->GetGameObject().GetComponent<CharacterMotor>() : nullptr;
        });
    }

    // Gives an empty string while the copy, its loadout or its current weapon is absent, so it can
    // be polled before the spawn has arrived.
    std::string HeldBy(int viewId) {
        CharacterMotor* copy = Copy(viewId);
        const auto* loadout = copy != nullptr ? copy->GetComponent<PlayerWeaponManager>() : nullptr;
        return loadout != nullptr && loadout->CurrentWeapon ? loadout->CurrentWeapon->gunId() : std::string();
    }

    Engine engine;
};

class ShotOnlineTest : public ::testing::Test {
protected:
    // The template is written here because every Client reads this directory, and clients are made
    // later, in InRoom.
    ShotOnlineTest() {
        Log::SetPrintLevel(LogType::Error);
        content.Write("templates/Projectiles/GunBullet.json",
                      R"({"name": "GunBullet", "components": [{"type": "GunBullet", "speed": 200}]})");
    }

    // The server goes first, so what a client sends during its step is handled at the next Step at
    // the earliest. A round trip therefore takes several steps, and results are awaited rather
    // than checked at once.
    void Step() {
        rig.Server().Service(1);
        for (const auto& client : clients) {
            client->engine.Step(1.0f / 60);
        }
    }
    // The default limit of 3000 steps is 50 simulated seconds. The call is qualified because the
    // bare name would find this member instead of the helper.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000) {
        return test::StepUntil(
            done, [this] { Step(); }, maxSteps);
    }
    // The client that creates the room must come before the one that joins it. Failures are
    // reported with EXPECT because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    Client& InRoom(const std::string& name, bool create) {
        Client& client = *clients.emplace_back(std::make_unique<Client>(rig, name, content));
        EXPECT_TRUE(StepUntil([&] { return client.Net().State() == ClientState::ConnectedToMaster; }));
        client.With([&] {
            return create ? Network::Client().CreateRoom("Room", RoomOptions{10, true, true, {}, {}})
                          : Network::Client().JoinRoom("Room");
        });
        EXPECT_TRUE(StepUntil([&] { return client.Net().State() == ClientState::Joined; }));
        return client;
    }
    // Returns the view id by which both clients find their copy, or 0 when nothing was spawned.
    int Spawn(Client& client, Vector3 position, Quaternion rotation) {
        return client.With([&] {
            GameObject* character = Network::Instantiate("Character", position, rotation, 0);
            return character != nullptr ? character->GetComponent<NetView>()->ViewId() : 0;
        });
    }

    test::TempDir content;
    LoopbackRig rig;
    // Pointers keep each Client at its address when the vector grows, so references from InRoom
    // stay valid. Declared last, the clients are destroyed before the rig and the content
    // directory.
    std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(ShotOnlineTest, TheShootersCopyAloneDamagesAndTheVictimsOwnerAloneLowersHealth) {
    Client& shooter = InRoom("shooter", true);
    Client& victim = InRoom("victim", false);
    const int shooterId = Spawn(shooter, Vector3::Zero, Quaternion::Identity);
    // Facing the shooter, so that its own shots fly away from the shooter.
    const int victimId = Spawn(victim, Vector3{0.0f, 0.0f, 10.0f}, Quaternion::Euler(0.0f, 180.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] {
        return shooter.HeldBy(victimId) == "Pistol" && victim.HeldBy(shooterId) == "Pistol" &&
               shooter.HeldBy(shooterId) == "Pistol";
    })) << "every copy shows the weapon its owner picked";

    shooter.With([&] {
        CharacterMotor& motor = *shooter.Copy(shooterId);
        motor.GetComponent<PlayerWeaponManager>()->bulletTargetPoint = Vector3{0.0f, 1.05f, 10.0f};
        motor.StartShoot(0.0f);
    });
    // The shooter's copy is dereferenced without a check because the wait above has already seen
    // its pistol on this client.
    ASSERT_TRUE(StepUntil([&] { return victim.Copy(shooterId)->lastShootTime > 0.0f; }))
        << "the victim's copy of the shooter starts shooting too";
    // The attack animation's shoot event, on every copy of the shooter.
    for (Client* client : {&shooter, &victim}) {
        // No step is run between these calls and the counts below, so the bullets are counted
        // before either engine moves them.
        client->With([&] { client->Copy(shooterId)->PushBullet(); });
    }
    const auto originals = [](Client& client) {
        return client.With([] {
            int count = 0;
            for (const BaseBulletScript* bullet : Object::FindObjectsOfType<BaseBulletScript>()) {
                count += bullet->isOriginal ? 1 : 0;
            }
            return count;
        });
    };
    EXPECT_EQ(originals(shooter), 1);
    EXPECT_EQ(originals(victim), 0) << "the victim's copy of the shot deals no damage";
    EXPECT_EQ(shooter.Copy(shooterId)->GetComponent<PlayerWeaponManager>()->CurrentWeapon->ammo(), 49);
    EXPECT_EQ(victim.Copy(shooterId)->GetComponent<PlayerWeaponManager>()->CurrentWeapon->ammo(), 50)
        << "only the owner counts ammunition";

    const float full = victim.Copy(victimId)->HP();
    ASSERT_TRUE(StepUntil([&] { return victim.Copy(victimId)->HP() < full; }));
    // The result is not checked here; if the change never arrives, the comparison of the two
    // healths below fails.
    StepUntil([&] { return shooter.Copy(victimId)->HP() < full; });
    // Another 2 seconds give a second hit or a late message time to show up, which would take the
    // health below full minus 10.
    for (int step = 0; step < 120; ++step) {
        Step();
    }
    EXPECT_FLOAT_EQ(victim.Copy(victimId)->HP(), full - kPistolDamage) << "one hit, counted once";
    EXPECT_FLOAT_EQ(shooter.Copy(victimId)->HP(), victim.Copy(victimId)->HP()) << "both see the same health";
    EXPECT_FLOAT_EQ(shooter.Copy(shooterId)->HP(), full);
}

} // namespace
} // namespace ruckus
