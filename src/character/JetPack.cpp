/*
 * Switches a character's lift on and off and reports changes to listeners. Awake links the jetpack
 * and the character to each other, StartFlight and StopFlight set isRunning, and Update applies
 * the lift while it is set. Notifications go through Tell, which raises the event just for the
 * local player's jetpack.
 */
#include "character/JetPack.h"

#include "character/CharacterMotor.h"
#include "match/GameMessageLogger.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"

namespace ruckus {

namespace {

struct JetPackStatics {
    Event<const JetPack&> LocalJetPackChanged;
};

const ComponentType<JetPack> type{
    "JetPack",
    {Field("fuelCount", &JetPack::fuelCount)},
    {Method("StartFlight", &JetPack::StartFlight), Method("StopFlight", &JetPack::StopFlight)}};

} // namespace

Event<const JetPack&>& JetPack::LocalJetPackChanged() {
    return EngineLocal<JetPackStatics>().LocalJetPackChanged;
}

void JetPack::Awake() {
    myPlayer = GetComponentInParent<CharacterMotor>(true);
    if (!myPlayer) {
        Log::Error("jetpack", "'{}' is not below a character", Name());
        return;
    }
    myPlayer->myJetPack = Ref<JetPack>(this);
}

void JetPack::Update() {
    if (fuelCount >= 0.0f && isRunning && myPlayer && myPlayer->IsMine()) {
        // Assigned anew each frame, not added, so the climb holds at 6.5 instead of speeding up.
        myPlayer->vertVelocity = LiftSpeed;
        Tell();
    }
}

void JetPack::StartFlight() {
    if (fuelCount <= 0.0f) {
        if (GameMessageLogger* logger = GameMessageLogger::instance()) {
            logger->LogMessage("Fuel have ended!");
        }
        return;
    }
    if (myPlayer) {
        myPlayer->OnStartJetFlying();
    }
    isRunning = true;
    Tell();
}

void JetPack::StopFlight() {
    // There is no check that flight was on: calling this on a resting jetpack still notifies the
    // character and the listeners.
    isRunning = false;
    if (myPlayer) {
        myPlayer->OnStopJetFlying();
    }
    Tell();
}

void JetPack::AddFuel(float count) {
    fuelCount += count;
    Tell();
}

void JetPack::Tell() const {
    if (myPlayer && myPlayer->IsLocalPlayer()) {
        LocalJetPackChanged().Raise(*this);
    }
}

} // namespace ruckus
