#pragma once

#include "shared/GameEnums.h"

#include <string>

namespace ruckus {

/// A vehicle's catalogue data: its id, name and top speed (metres per second).
struct VehicleInfo {
    std::string id;
    std::string name;
    float maxSpeed = 30.0f;

    float MaxSpeedSqr() const { return maxSpeed * maxSpeed; }
};

/// A car's: also its power, the name shown over it, and its wheels' width and kind.
struct CarInfo : VehicleInfo {
    float power = 0.0f;
    std::string playerName;
    float wheelWidth = 0.35f;
    WheelType wheelType = WheelType::Wheel1;
};

} // namespace ruckus
