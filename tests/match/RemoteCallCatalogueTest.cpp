#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/AmmoGenerator.h"
#include "weapons/ExplodableObject.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ruckus {
namespace {

/// The components that handle remote calls, each on an object of its own.
enum class Handler { GameController, CharacterMotor, PlayerWeaponManager, AmmoGenerator, ExplodableObject };

/// One remote call as other clients send it: which component runs it, its name, its argument
/// list on the wire, and who may send it.
struct CatalogueEntry {
    Handler handler;
    std::string name;
    std::string arguments;
    RpcSenders senders;
};

const std::vector<CatalogueEntry>& Catalogue() {
    using enum Handler;
    static const std::vector<CatalogueEntry> entries{
        // Damage and the team scores may come from any member (the client that hit, or that scored);
        // the battle-royale calls only from the master client.
        {GameController, "SyncTeamScoreR", "(int, int)", RpcSenders::AnyMember},
        {GameController, "ToggleFunctionalDoorRPC", "(string)", RpcSenders::AnyMember},
        {GameController, "StartBattleRoyaleR", "()", RpcSenders::MasterClient},
        {GameController, "BattleRoyaleFinishedR", "(string)", RpcSenders::MasterClient},
        {CharacterMotor, "UpdStateOnNew", "(float, int, int, int, string)", RpcSenders::Owner},
        {CharacterMotor, "DamageRPC", "(float, int)", RpcSenders::AnyMember},
        {CharacterMotor, "UpdateHP", "(float)", RpcSenders::Owner},
        {CharacterMotor, "RespawnRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "SynsPropsR", "(int, int, int, int)", RpcSenders::Owner},
        {CharacterMotor, "WriteChatFragMsgR", "(int, int)", RpcSenders::Owner},
        {CharacterMotor, "EnterPauseModeRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "OutFromPauseModeRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "OnStartJetFlyingRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "OnStopJetFlyingRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "StartShootRPC", "(float)", RpcSenders::Owner},
        {CharacterMotor, "StopShootingRPC", "()", RpcSenders::Owner},
        {CharacterMotor, "PushBulletRPC", "(Vector3, Vector3, float)", RpcSenders::Owner},
        {CharacterMotor, "ThrowBulletRPC", "(Vector3, Vector3, float)", RpcSenders::Owner},
        {CharacterMotor, "ThrowGrenadeRPC", "(byte)", RpcSenders::Owner},
        {CharacterMotor, "ThrowGrenadeEvR", "(Vector3, Vector3, byte)", RpcSenders::Owner},
        {PlayerWeaponManager, "CreateWeaponRPC", "(byte)", RpcSenders::Owner},
        // The loadout's gun starts the reload, so the loadout takes the call on the character.
        {PlayerWeaponManager, "ReloadR", "()", RpcSenders::Owner},
        {AmmoGenerator, "CreateBonus", "(int, int)", RpcSenders::MasterClient},
        {AmmoGenerator, "OnBoomLootBoxR", "(byte, Vector3)", RpcSenders::AnyMember},
        {ExplodableObject, "Explode", "()", RpcSenders::AnyMember},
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

class RemoteCallCatalogue : public ::testing::TestWithParam<CatalogueEntry> {
protected:
    RemoteCallCatalogue() { Log::SetPrintLevel(LogType::Error); }
    ~RemoteCallCatalogue() override { Log::SetPrintLevel(LogType::Info); }

    Component& Make(Handler handler) {
        GameObject& object = GameObject::Create("handler");
        switch (handler) {
        case Handler::GameController:
            return object.AddComponent<GameController>();
        case Handler::CharacterMotor:
            return object.AddComponent<CharacterMotor>();
        case Handler::PlayerWeaponManager:
            return object.AddComponent<PlayerWeaponManager>();
        case Handler::AmmoGenerator:
            return object.AddComponent<AmmoGenerator>();
        case Handler::ExplodableObject:
            return object.AddComponent<ExplodableObject>();
        }
        return object.GetTransform();
    }

    Engine engine{{.name = "catalogue"}};
};

TEST_P(RemoteCallCatalogue, IsRegisteredWithItsArgumentsAndSenders) {
    const CatalogueEntry& expected = GetParam();
    Component& component = Make(expected.handler);
    std::vector<const RpcRegistry::Entry*> handlers;
    for (const RpcRegistry::Entry& entry : RpcRegistry::Find(expected.name)) {
        if (entry.accepts(component)) {
            handlers.push_back(&entry);
        }
    }
    ASSERT_EQ(handlers.size(), 1u) << expected.name << " should have one handler on its component";
    EXPECT_EQ(RpcRegistry::SignatureText(handlers[0]->signature), expected.arguments);
    EXPECT_EQ(SendersText(handlers[0]->senders), SendersText(expected.senders));
}

INSTANTIATE_TEST_SUITE_P(Calls, RemoteCallCatalogue, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace ruckus
