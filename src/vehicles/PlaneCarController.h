#pragma once

#include "platform/core/Ref.h"
#include "vehicles/CarController.h"

namespace ruckus {

class RotateObjest;

/// A propeller car: drives as a car does; its propeller turns while somebody sits in it.
class PlaneCarController : public ComponentBase<PlaneCarController, CarController> {
public:
    Ref<RotateObjest> rotor;

    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMeRPC() override;

protected:
    Routine StartSequence() override;
};

} // namespace ruckus
