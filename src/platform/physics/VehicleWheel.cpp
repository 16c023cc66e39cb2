/*
 * Brings a wheel's settings into a range the vehicle simulation can use. Values that must be above
 * zero fall back to their defaults with a warning, while damping and roll influence are limited
 * without one. The simulation itself runs in VehicleRoot, which reads these settings.
 */
#include "platform/physics/VehicleWheel.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<VehicleWheel> type{
    "VehicleWheel",
    {Field("tireRadius", &VehicleWheel::tireRadius), Field("tireWidth", &VehicleWheel::tireWidth),
     Field("steered", &VehicleWheel::steered), Field("driven", &VehicleWheel::driven),
     Field("handbrake", &VehicleWheel::handbrake),
     Field("suspensionRestLength", &VehicleWheel::suspensionRestLength),
     Field("suspensionStiffness", &VehicleWheel::suspensionStiffness),
     Field("suspensionCompressionDamping", &VehicleWheel::suspensionCompressionDamping),
     Field("suspensionRelaxationDamping", &VehicleWheel::suspensionRelaxationDamping),
     Field("maxSuspensionTravel", &VehicleWheel::maxSuspensionTravel),
     Field("frictionSlip", &VehicleWheel::frictionSlip),
     Field("rollInfluence", &VehicleWheel::rollInfluence)}};

// Zero, negative, infinite and NaN values all give the fallback: a tyre radius of -1 becomes 0.4.
// The caller must store the result, as nothing is changed here.
float Positive(float value, float fallback, const VehicleWheel& wheel, const char* what) {
    if (std::isfinite(value) && value > 0.0f) {
        return value;
    }
    Log::Warning("physics", "'{}': {} {} is not a positive number; it is {}", wheel.Name(), what, value,
                 fallback);
    return fallback;
}

} // namespace

void VehicleWheel::OnValidate() {
    // A fresh wheel supplies the fallbacks, so they follow the initial values in the header and
    // need no second list.
    const VehicleWheel defaults;
    tireRadius = Positive(tireRadius, defaults.tireRadius, *this, "tyre radius");
    tireWidth = Positive(tireWidth, defaults.tireWidth, *this, "tyre width");
    suspensionRestLength =
        Positive(suspensionRestLength, defaults.suspensionRestLength, *this, "rest length");
    suspensionStiffness = Positive(suspensionStiffness, defaults.suspensionStiffness, *this, "stiffness");
    maxSuspensionTravel = Positive(maxSuspensionTravel, defaults.maxSuspensionTravel, *this, "travel");
    frictionSlip = Positive(frictionSlip, defaults.frictionSlip, *this, "friction slip");
    // Zero is allowed here: -2 becomes 0, while NaN becomes 2.5. Finiteness is tested first
    // because std::max would hand a NaN back.
    suspensionCompressionDamping = std::isfinite(suspensionCompressionDamping)
                                       ? std::max(suspensionCompressionDamping, 0.0f)
                                       : defaults.suspensionCompressionDamping;
    suspensionRelaxationDamping = std::isfinite(suspensionRelaxationDamping)
                                      ? std::max(suspensionRelaxationDamping, 0.0f)
                                      : defaults.suspensionRelaxationDamping;
    rollInfluence =
        std::isfinite(rollInfluence) ? std::clamp(rollInfluence, 0.0f, 1.0f) : defaults.rollInfluence;
}

} // namespace ruckus
