/*
 * Adds an optional propeller to the car. The seat handlers run the car's own version first and
 * then start or stop the rotor, on whichever client the seat call arrives.
 */
#include "vehicles/PlaneCarController.h"

#include "vehicles/CarControllerType.h"
#include "vehicles/RotateObjest.h"

namespace ruckus {

namespace {

std::vector<FieldOf<PlaneCarController>> PlaneCarFields() {
    std::vector<FieldOf<PlaneCarController>> fields = CarControllerFields<PlaneCarController>();
    fields.emplace_back(Field("rotor", &PlaneCarController::rotor));
    return fields;
}

const ComponentType<PlaneCarController> type{"PlaneCarController", PlaneCarFields()};

} // namespace

// A plain function, not a coroutine: the rotor stops at the call itself, before the car's routine
// is handed back.
Routine PlaneCarController::StartSequence() {
    if (RotateObjest* propeller = rotor.Get()) {
        propeller->Stop();
    }
    return CarController::StartSequence();
}

void PlaneCarController::OnPlayerSitMeRPC(int playerViewId) {
    CarController::OnPlayerSitMeRPC(playerViewId);
    if (RotateObjest* propeller = rotor.Get()) {
        propeller->StartRotating();
    }
}

void PlaneCarController::OnPlayerLeaveMeRPC() {
    CarController::OnPlayerLeaveMeRPC();
    if (RotateObjest* propeller = rotor.Get()) {
        propeller->Stop();
    }
}

} // namespace ruckus
