#pragma once

namespace ruckus {

/// How the car camera follows a car or a horse: its height above the target, its distance
/// behind it, a fixed pitch (degrees), and the extra distance per speed (a share of the distance
/// at 100 metres per second).
struct CarCamParams {
    float height = 2.94f;
    float diastance = 7.12f;
    float angle = 0.0f;
    float speedDistanceK = 0.5f;
};

} // namespace ruckus
