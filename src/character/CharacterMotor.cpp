/*
 * Covers a character's start and end on each client, the events and hunger switch its characters
 * share, and the field names under which template data is read. Awake sets scale and shadow; Start
 * launches StartSequence, which fills health and hunger, takes an owner or a clone path, and then
 * reports the character to GameController. OnDestroy reports its departure to the same controller.
 */
#include "character/CharacterMotor.h"

#include "localization/Device.h"
#include "match/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>

namespace ruckus {

namespace {

// The static accessors below all reach this state through EngineLocal, so whoever raises an event
// and whoever subscribes to it meet on the same object.
struct CharacterMotorStatics {
    Event<CharacterMotor&> ScoreChanged;
    Event<bool> LocalPauseModeChanged;
    Event<const CharacterMotor&> LocalHealthChanged;
    Event<bool> GetInCarOffered;
    Event<Vehicle&, bool> LocalSeatChanged;
    bool infiniteFood = true;
};

// Only the name, maximum and icon are template data. The hit points are left out because
// StartSequence derives them from max_hp.
const RecordType<CharacterMotor::PlayerInfo> playerInfoType{
    "PlayerInfo",
    {Field("name", &CharacterMotor::PlayerInfo::name), Field("max_hp", &CharacterMotor::PlayerInfo::max_hp),
     Field("playerIcon", &CharacterMotor::PlayerInfo::playerIcon)}};

const RecordType<CharacterMotor::BonusSounds> bonusSoundsType{
    "BonusSounds",
    {Field("lifeHeart", &CharacterMotor::BonusSounds::lifeHeart),
     Field("ammo", &CharacterMotor::BonusSounds::ammo), Field("jump", &CharacterMotor::BonusSounds::jump),
     Field("grounded", &CharacterMotor::BonusSounds::grounded)}};

// Lists tuning values and references, not running state: currentSpeed and currentHunger are
// missing here because StartSequence sets them from SpeedValue and maxHunger.
const ComponentType<CharacterMotor> type{
    "CharacterMotor",
    {Field("SpeedValue", &CharacterMotor::SpeedValue),
     Field("gravity", &CharacterMotor::gravity),
     Field("jumpSpeed", &CharacterMotor::jumpSpeed),
     Field("MAX_NEGATIVE_SPEED_VALUE", &CharacterMotor::MAX_NEGATIVE_SPEED_VALUE),
     Field("fallDamageThreshold", &CharacterMotor::fallDamageThreshold),
     Field("airAcceleration", &CharacterMotor::airAcceleration),
     Field("maxAirSpeed", &CharacterMotor::maxAirSpeed),
     Field("characterController", &CharacterMotor::characterController),
     Field("shadowPlane", &CharacterMotor::shadowPlane),
     Field("shadowPlaneLayers", &CharacterMotor::shadowPlaneLayers),
     Field("grenagePivot", &CharacterMotor::grenagePivot),
     Field("hudPivot", &CharacterMotor::hudPivot),
     Field("bonusSounds", &CharacterMotor::bonusSounds),
     Field("BonusAudioSource", &CharacterMotor::BonusAudioSource),
     Field("footstepsAudio", &CharacterMotor::footstepsAudio),
     Field("playerInfo", &CharacterMotor::playerInfo),
     Field("maxHunger", &CharacterMotor::maxHunger),
     Field("hungerDurationToZeroSeconds", &CharacterMotor::hungerDurationToZeroSeconds),
     Field("starvationDamagePerSecond", &CharacterMotor::starvationDamagePerSecond),
     Field("hungerTickIntervalSeconds", &CharacterMotor::hungerTickIntervalSeconds)},
    {Method("Jump", &CharacterMotor::Jump), Method("Respawn", &CharacterMotor::Respawn),
     Method("EnableShadow", &CharacterMotor::EnableShadow)}};

/// A clone's yaw until its first stream sample arrives.
constexpr float kCloneStartYaw = -100.0f;

} // namespace

Event<CharacterMotor&>& CharacterMotor::ScoreChanged() {
    return EngineLocal<CharacterMotorStatics>().ScoreChanged;
}

Event<bool>& CharacterMotor::LocalPauseModeChanged() {
    return EngineLocal<CharacterMotorStatics>().LocalPauseModeChanged;
}

Event<Vehicle&, bool>& CharacterMotor::LocalSeatChanged() {
    return EngineLocal<CharacterMotorStatics>().LocalSeatChanged;
}

Event<bool>& CharacterMotor::GetInCarOffered() {
    return EngineLocal<CharacterMotorStatics>().GetInCarOffered;
}

Event<const CharacterMotor&>& CharacterMotor::LocalHealthChanged() {
    return EngineLocal<CharacterMotorStatics>().LocalHealthChanged;
}

bool CharacterMotor::InfiniteFood() {
    return EngineLocal<CharacterMotorStatics>().infiniteFood;
}

void CharacterMotor::SetInfiniteFood(bool infinite) {
    EngineLocal<CharacterMotorStatics>().infiniteFood = infinite;
}

void CharacterMotor::OnValidate() {
    // A maximum of 0 would start the character with 0 hit points, which IsAlive reads as dead.
    if (playerInfo.max_hp < 1) {
        Log::Error("character", "'{}': max_hp {} is no health; using 1", Name(), playerInfo.max_hp);
        playerInfo.max_hp = 1;
    }
    // Written as a negation so that NaN is reported too; the value is logged but left as it is.
    if (!(SpeedValue > 0.0f)) {
        Log::Error("character", "'{}': SpeedValue {} does not move the character", Name(), SpeedValue);
    }
    hungerTickIntervalSeconds = std::max(hungerTickIntervalSeconds, 0.0f);
}

void CharacterMotor::Awake() {
    const float scale = GameController::globalScaleKoeff;
    GetTransform().SetLocalScale(Vector3{scale, scale, scale});
    if (Device::isWeakDevice()) {
        // A weak device is spared the shadow ray of every character, for the whole match.
        EnableShadow(false);
        shadowPlane = {};
    }
}

void CharacterMotor::Start() {
    StartRoutine(StartSequence());
}

// Runs as a routine because a clone may start before the GameController exists. The owner's path
// waits one frame; a clone's waits for the controller and then one frame more.
Routine CharacterMotor::StartSequence() {
    // Filled before the first wait, since hitPoints begins at 0 and the character would count as
    // dead meanwhile. A max_hp of 70 gives 70.0.
    playerInfo.hitPoints = static_cast<float>(playerInfo.max_hp);
    currentHunger = maxHunger;
    // The position does not change; the call is for the fall measurement. Without it, lastYPos
    // would still be its initial 0 whatever height the character starts at.
    PlaceAt(GetTransform().Position());
    if (!IsMine()) {
        GetTransform().SetLocalEulerAngles(Vector3{0.0f, kCloneStartYaw, 0.0f});
        isClone = true;
        co_await WaitUntil{[] { return GameController::instance() != nullptr; }};
        EnableShadow(false);
    } else {
        AnnounceJoin();
        RefreshHealthWidgets();
    }
    co_await NextFrame{};
    // Until here currentSpeed is 0, so move input scaled by it gives no motion during the start.
    currentSpeed = SpeedValue;
    // Name and team come from this call, so it precedes OnPlayerConnected, which hands the
    // character to the controller.
    ApplySkinClothing();
    // Checked again because the owner's path never waited for a controller, and a clone's has let
    // a frame pass since it saw one.
    if (GameController* controller = GameController::instance()) {
        controller->OnPlayerConnected(GetGameObject());
    }
}

void CharacterMotor::OnDestroy() {
    // When the controller is already gone, neither the disconnect nor the leave line is reported.
    if (GameController* controller = GameController::instance()) {
        controller->OnOtherPlayerDisconnected(*this);
        AnnounceLeave();
    }
}

} // namespace ruckus
