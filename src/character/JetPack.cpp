#include "character/JetPack.h"

#include "character/CharacterMotor.h"
#include "match/GameMessageLogger.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"

namespace ruckus {

namespace {

const ComponentType<JetPack> type{
    "JetPack",
    {Field("fuelCount", &JetPack::fuelCount)},
    {Method("StartFlight", &JetPack::StartFlight), Method("StopFlight", &JetPack::StopFlight)}};

} // namespace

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
        myPlayer->vertVelocity = LiftSpeed;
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
}

void JetPack::StopFlight() {
    isRunning = false;
    if (myPlayer) {
        myPlayer->OnStopJetFlying();
    }
}

void JetPack::AddFuel(float count) {
    fuelCount += count;
}

} // namespace ruckus
