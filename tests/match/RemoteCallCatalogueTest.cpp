#include "actors/Bodyguard.h"
#include "actors/BotController.h"
#include "actors/ZombieManager.h"
#include "character/CharacterAnimation.h"
#include "character/CharacterMotor.h"
#include "hud/ChatController.h"
#include "match/GameController.h"
#include "menus/KickOutWindow.h"
#include "modes/CaptureFlagModeManager.h"
#include "modes/Flag.h"
#include "platform/net/RpcRegistry.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/PlayerInventaryManager.h"
#include "vehicles/ArmedVehicle.h"
#include "vehicles/CarController.h"
#include "vehicles/Vehicle.h"
#include "weapons/AmmoGenerator.h"
#include "weapons/ExplodableObject.h"
#include "weapons/PlayerWeaponManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ruckus {
namespace {

/// One remote call as other clients send it: the component that runs it, its name, its argument
/// list on the wire, the clients it goes to, and who may send it.
struct CatalogueEntry {
    std::type_index component;
    std::string componentName;
    std::string name;
    std::string arguments;
    RpcTarget target;
    RpcSenders senders;
};

template <class C>
CatalogueEntry Call(std::string componentName, std::string name, std::string arguments, RpcTarget target,
                    RpcSenders senders) {
    return {typeid(C), std::move(componentName), std::move(name), std::move(arguments), target, senders};
}

const std::vector<CatalogueEntry>& Catalogue() {
    using enum RpcTarget;
    using enum RpcSenders;
    static const std::vector<CatalogueEntry> entries{
        // Damage and the team scores may come from any member (the client that hit, or that scored);
        // the battle-royale calls and the bonuses only from the master client.
        Call<GameController>("GameController", "SyncTeamScoreR", "(int, int)", All, AnyMember),
        Call<GameController>("GameController", "ToggleFunctionalDoorRPC", "(string)", All, AnyMember),
        Call<GameController>("GameController", "SetFunctionalDoorRPC", "(string, bool)", Others,
                             MasterClient),
        Call<GameController>("GameController", "StartBattleRoyaleR", "()", All, MasterClient),
        Call<GameController>("GameController", "BattleRoyaleFinishedR", "(string)", All, MasterClient),
        Call<CharacterMotor>("CharacterMotor", "UpdStateOnNew", "(float, int, int, int, string)", Others,
                             Owner),
        Call<CharacterMotor>("CharacterMotor", "DamageRPC", "(float, int)", All, AnyMember),
        Call<CharacterMotor>("CharacterMotor", "UpdateHP", "(float)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "RespawnRPC", "()", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "SynsPropsR", "(int, int, int, int)", Others, Owner),
        Call<CharacterMotor>("CharacterMotor", "WriteChatFragMsgR", "(int, int)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "EnterPauseModeRPC", "()", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "OutFromPauseModeRPC", "()", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "OnStartJetFlyingRPC", "()", Others, Owner),
        Call<CharacterMotor>("CharacterMotor", "OnStopJetFlyingRPC", "()", Others, Owner),
        Call<CharacterMotor>("CharacterMotor", "StartShootRPC", "(float)", Others, Owner),
        Call<CharacterMotor>("CharacterMotor", "StopShootingRPC", "()", Others, Owner),
        Call<CharacterMotor>("CharacterMotor", "PushBulletRPC", "(Vector3, Vector3, float)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "ThrowBulletRPC", "(Vector3, Vector3, float)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "ThrowGrenadeRPC", "(byte)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "ThrowGrenadeEvR", "(Vector3, Vector3, byte)", All, Owner),
        Call<PlayerWeaponManager>("PlayerWeaponManager", "CreateWeaponRPC", "(byte)", All, Owner),
        Call<CharacterAnimation>("CharacterAnimation", "ReloadR", "()", All, Owner),
        Call<CharacterAnimation>("CharacterAnimation", "JumpRPC", "()", Others, Owner),
        Call<CharacterAnimation>("CharacterAnimation", "OnStartFlyingOnJetpackRPC", "()", Others, Owner),
        Call<AmmoGenerator>("AmmoGenerator", "CreateBonus", "(int, int)", All, MasterClient),
        Call<AmmoGenerator>("AmmoGenerator", "OnBoomLootBoxR", "(byte, Vector3)", All, AnyMember),
        Call<ExplodableObject>("ExplodableObject", "Explode", "()", All, AnyMember),
        // Kicking is the master client's alone.
        Call<KickOutWindow>("KickOutWindow", "KickPlayer", "(int)", All, MasterClient),
        // A character's chat lines come from its owner; the name and team are the character's own.
        Call<ChatController>("ChatController", "AddMessage2RPC", "(string, string, enum)", All, Owner),
        Call<ChatController>("ChatController", "AddMessageRPC", "(string)", All, Owner),
        // A bot's health comes from whichever client hit it, a bodyguard's damage likewise; the rest
        // from the client that acts for them, and the zombie waves from the master client.
        Call<BotController>("BotController", "UpdateHP", "(float)", All, AnyMember),
        Call<BotController>("BotController", "UpdateTargetR", "()", All, Owner),
        Call<BotController>("BotController", "StartAttackR", "(int)", All, Owner),
        Call<BotController>("BotController", "StopAttackR", "()", All, Owner),
        Call<ZombieManager>("ZombieManager", "WaveChangedR", "(int)", All, MasterClient),
        Call<Bodyguard>("Bodyguard", "SyncAnimRun", "()", All, Owner),
        Call<Bodyguard>("Bodyguard", "SyncAnimIdle", "()", All, Owner),
        Call<Bodyguard>("Bodyguard", "DamageRPC", "(float, int)", All, AnyMember),
        Call<Bodyguard>("Bodyguard", "UpdateHP", "(float)", All, Owner),
        Call<Bodyguard>("Bodyguard", "StartAttackR", "(int)", All, Owner),
        Call<Bodyguard>("Bodyguard", "StopAttackR", "()", All, Owner),
        // The seat: the character's owner boards and leaves; the seat and the mounted gun's calls may
        // come from a boarder whose hand-over has not reached every client, damage from whoever hit;
        // hit points only from the vehicle's owner.
        Call<CharacterMotor>("CharacterMotor", "OnEnterCarRPC", "(int)", All, Owner),
        Call<CharacterMotor>("CharacterMotor", "OnLeaveCarRPC", "(int)", All, Owner),
        Call<Vehicle>("Vehicle", "ApplyDamageRPC", "(int, int)", All, AnyMember),
        Call<Vehicle>("Vehicle", "UpdateHp", "(float, int)", All, Owner),
        Call<Vehicle>("Vehicle", "OnPlayerSitMeRPC", "(int)", All, AnyMember),
        Call<Vehicle>("Vehicle", "OnPlayerLeaveMeRPC", "()", All, AnyMember),
        Call<CarController>("CarController", "StartShootRPC", "()", All, AnyMember),
        Call<CarController>("CarController", "StopShootRPC", "()", All, AnyMember),
        Call<CarController>("CarController", "PushBulletRPC", "(Vector3, Vector3, float)", All, AnyMember),
        // The helicopter, plane and horse: the plane's and the horse's seat and hit-point calls are
        // kept for later joiners (the helicopter sends the vehicle's plain ones).
        Call<ArmedVehicle>("ArmedVehicle", "UpdateHp", "(float, int)", AllBuffered, Owner),
        Call<ArmedVehicle>("ArmedVehicle", "OnPlayerSitMeRPC", "(int)", AllBuffered, AnyMember),
        Call<ArmedVehicle>("ArmedVehicle", "OnPlayerLeaveMeRPC", "()", AllBuffered, AnyMember),
        Call<ArmedVehicle>("ArmedVehicle", "StartShootRPC", "()", All, AnyMember),
        Call<ArmedVehicle>("ArmedVehicle", "StopShootRPC", "()", All, AnyMember),
        Call<ArmedVehicle>("ArmedVehicle", "PushBulletRPC", "(Vector3, Vector3, float)", All, AnyMember),
        // Capture the flag: the client acting for a flag decides who carries it and where a dropped
        // one lies; any client that sees the carrier dead drops it; a capture comes from anyone and
        // counts only from the carrier's own client.
        Call<Flag>("Flag", "SetFlagBusy", "(int)", All, Owner),
        Call<Flag>("Flag", "OnDropR", "()", All, AnyMember),
        Call<Flag>("Flag", "OnDropAtR", "(Vector3)", All, Owner),
        Call<Flag>("Flag", "OnFlagCapturedR", "()", All, AnyMember),
        // The sandbox: a character's own selections and drops (what they name is checked by the
        // receiver: only a free object, only removal of one the sender owns or by the master client);
        // anyone may eat, use or finish off a placed object.
        Call<PlayerInventaryManager>("PlayerInventaryManager", "ItemSelectedRPC", "(int, int, Vector3)", All,
                                     Owner),
        Call<PlayerInventaryManager>("PlayerInventaryManager", "DecelectItemRPC", "(int)", All, Owner),
        Call<PlayerInventaryManager>("PlayerInventaryManager", "RemoveObject", "(int)", All, Owner),
        Call<PlayerInventaryManager>("PlayerInventaryManager", "UpdStateOnNew", "(int, Vector3)", Others,
                                     Owner),
        Call<InventoryObject>("InventoryObject", "RPC_UseAsFood", "(int)", AllViaServer, AnyMember),
        Call<InventoryObject>("InventoryObject", "RPC_ApplyUseEffects", "()", All, AnyMember),
        Call<InventoryItem>("InventoryItem", "DestroySelfR", "()", All, AnyMember),
        Call<CaptureFlagModeManager>("CaptureFlagModeManager", "SyncCFScore", "(int, int)", All, Owner),
    };
    return entries;
}

std::string SendersText(RpcSenders senders) {
    switch (senders) {
    case RpcSenders::Owner:
        return "owner";
    case RpcSenders::MasterClient:
        return "master client";
    case RpcSenders::AnyMember:
        return "any member";
    case RpcSenders::OwnerOrMaster:
        return "owner or master client";
    }
    return "?";
}

/// "CharacterMotor.UpdateHP(float)", naming a handler in a failure message.
std::string Describe(const std::string& component, const std::string& name, const std::string& arguments) {
    return component + "." + name + arguments;
}

/// Test fixtures register calls of their own, on components in anonymous namespaces.
bool IsTestComponent(std::type_index component) {
    return std::string_view(component.name()).find("_GLOBAL__N_") != std::string_view::npos;
}

class RemoteCallCatalogue : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(RemoteCallCatalogue, IsRegisteredWithItsArgumentsTargetAndSenders) {
    const CatalogueEntry& expected = GetParam();
    std::vector<const RpcRegistry::Entry*> handlers;
    for (const RpcRegistry::Entry& entry : RpcRegistry::Find(expected.name)) {
        if (entry.component == expected.component) {
            handlers.push_back(&entry);
        }
    }
    ASSERT_EQ(handlers.size(), 1u) << expected.name << " should have one handler on "
                                   << expected.componentName;
    EXPECT_EQ(RpcRegistry::SignatureText(handlers[0]->signature), expected.arguments);
    EXPECT_EQ(RpcRegistry::TargetText(handlers[0]->target), RpcRegistry::TargetText(expected.target));
    EXPECT_EQ(SendersText(handlers[0]->senders), SendersText(expected.senders));
}

INSTANTIATE_TEST_SUITE_P(Calls, RemoteCallCatalogue, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) {
                             return info.param.componentName + "_" + info.param.name;
                         });

// A call the game handles but the table does not list is a call no other client expects.
TEST(RemoteCallCatalogueTable, ListsEveryCallTheGameHandles) {
    std::vector<std::string> unlisted;
    for (const RpcRegistry::Entry* entry : RpcRegistry::All()) {
        if (IsTestComponent(entry->component)) {
            continue;
        }
        const bool listed =
            std::any_of(Catalogue().begin(), Catalogue().end(), [&](const CatalogueEntry& call) {
                return call.component == entry->component && call.name == entry->name &&
                       call.arguments == RpcRegistry::SignatureText(entry->signature);
            });
        if (!listed) {
            unlisted.push_back(
                Describe(entry->component.name(), entry->name, RpcRegistry::SignatureText(entry->signature)));
        }
    }
    EXPECT_TRUE(unlisted.empty()) << "registered but not in the table: "
                                  << fmt::format("{}", fmt::join(unlisted, ", "));
}

} // namespace
} // namespace ruckus
