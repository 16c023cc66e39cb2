#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

/// One wheel of a vehicle and its suspension, on the wheel object below its mount. The mount (the
/// wheel's parent) is where the suspension hangs from the body; at rest the wheel's centre sits
/// suspensionRestLength below it. The vehicle root simulates the wheel and places its object
/// every frame while both are enabled; a disabled wheel is left out of the simulation.
class VehicleWheel : public ComponentBase<VehicleWheel> {
public:
    /// Tyre radius and width, metres.
    float tireRadius = 0.4f;
    float tireWidth = 0.3f;
    /// Steered wheels turn with the steering input; driven wheels take the engine's force.
    bool steered = false;
    bool driven = true;
    /// Handbrake wheels lock when the handbrake is pulled.
    bool handbrake = true;

    // Suspension: stiffness and damping per kilogram of the vehicle (so the same values suit a
    // light and a heavy body), travel in metres.
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;
    float suspensionCompressionDamping = 2.5f;
    float suspensionRelaxationDamping = 4.4f;
    float maxSuspensionTravel = 0.4f;
    /// Tyre grip: how far the friction force may go beyond the load before the wheel slides.
    float frictionSlip = 2.5f;
    /// How much the side force rolls the body (0 keeps it flat, 1 is the full physical roll).
    float rollInfluence = 0.1f;

    float TireRadius() const { return tireRadius; }
    float TireWidth() const { return tireWidth; }
    /// Whether the wheel touched the ground in the last physics step.
    bool Grounded() const { return grounded; }

    void OnValidate();

private:
    friend class VehicleRoot;
    bool grounded = false;
};

} // namespace ruckus
