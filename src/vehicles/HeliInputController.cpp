/*
 * Supplies the helicopter side of the pilot panel: which vehicle to take, and where the stick and
 * engine values go. The base class decides when to send, and both send methods do nothing when the
 * aircraft held is no helicopter.
 */
#include "vehicles/HeliInputController.h"

#include "character/CharacterMotor.h"
#include "controls/JoystickController.h"
#include "match/GameController.h"
#include "vehicles/HelicopterController.h"

namespace ruckus {

namespace {

const ComponentType<HeliInputController> type{"HeliInputController", PilotInputFields<HeliInputController>(),
                                              PilotInputMethods<HeliInputController>()};

} // namespace

// Only the vehicle the player sits in counts; no player, or a seat in another kind of vehicle,
// gives null.
ArmedVehicle* HeliInputController::TakeAircraft() const {
    const CharacterMotor* player = GameController::LocalPlayer();
    return player != nullptr ? dynamic_cast<HelicopterController*>(player->SittingCar()) : nullptr;
}

HelicopterController* HeliInputController::myHeli() const {
    return dynamic_cast<HelicopterController*>(Aircraft());
}

void HeliInputController::SendStick(Vector2 stick) {
    if (HelicopterController* heli = myHeli()) {
        heli->SetDelta(stick);
    }
}

void HeliInputController::SendEngine(float engine) {
    if (HelicopterController* heli = myHeli()) {
        heli->SetLiftForce(engine);
    }
}

} // namespace ruckus
