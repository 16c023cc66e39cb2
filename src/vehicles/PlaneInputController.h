#pragma once

#include "platform/core/ComponentBase.h"
#include "vehicles/PilotInputController.h"

namespace ruckus {

class PlaneController;

/// The plane's control panel: the stick banks (x) and pitches (y); the engine buttons open and
/// close the throttle (the plane's engine value is -1 for up, 1 for down).
class PlaneInputController : public ComponentBase<PlaneInputController, PilotInputController> {
public:
    PlaneController* myPlane() const;

protected:
    ArmedVehicle* TakeAircraft() const override;
    void SendStick(Vector2 stick) override;
    void SendEngine(float engine) override;
};

} // namespace ruckus
