#pragma once

#include "platform/core/ComponentBase.h"
#include "vehicles/PilotInputController.h"

namespace ruckus {

class HelicopterController;

/// The helicopter's control panel: the stick turns (x) and flies forward (y); the engine
/// buttons climb and sink.
class HeliInputController : public ComponentBase<HeliInputController, PilotInputController> {
public:
    HelicopterController* myHeli() const;

protected:
    ArmedVehicle* TakeAircraft() const override;
    void SendStick(Vector2 stick) override;
    void SendEngine(float engine) override;
};

} // namespace ruckus
