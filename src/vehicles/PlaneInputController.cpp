/*
 * Connects the shared pilot panel to a plane: it finds the local player's plane and passes the
 * panel's stick and engine values to it. A value sent while there is no plane is dropped.
 */
#include "vehicles/PlaneInputController.h"

#include "character/CharacterMotor.h"
#include "controls/JoystickController.h"
#include "match/GameController.h"
#include "vehicles/PlaneController.h"

namespace ruckus {

namespace {

const ComponentType<PlaneInputController> type{"PlaneInputController",
                                               PilotInputFields<PlaneInputController>(),
                                               PilotInputMethods<PlaneInputController>()};

} // namespace

ArmedVehicle* PlaneInputController::TakeAircraft() const {
    const CharacterMotor* player = GameController::LocalPlayer();
    // A player in another kind of vehicle gives null as well, because the cast fails.
    return player != nullptr ? dynamic_cast<PlaneController*>(player->SittingCar()) : nullptr;
}

PlaneController* PlaneInputController::myPlane() const {
    return dynamic_cast<PlaneController*>(Aircraft());
}

void PlaneInputController::SendStick(Vector2 stick) {
    if (PlaneController* plane = myPlane()) {
        plane->SetDelta(stick);
    }
}

// The plane opens its throttle on negative values, so up, 1 here, arrives as -1.
void PlaneInputController::SendEngine(float engine) {
    if (PlaneController* plane = myPlane()) {
        plane->SetAccel(-engine);
    }
}

} // namespace ruckus
