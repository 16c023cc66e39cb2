#pragma once

#include "shared/GameEnums.h"

namespace ruckus {

/// How the third-person camera follows in one of its two distances; the character and its
/// current weapon supply one record per mode.
struct TPSCamSettings {
    /// Metres behind the pivot when nothing is in the way; 0 in a weapon's record overrides nothing.
    float normalDistanceFromPivotToCamera = 1.0f;
    /// Largest pitch of the pivot in degrees, reached when looking down.
    float maxTopAng = 75.0f;
    /// Smallest pitch in degrees (negative looks up).
    float maxBottompAng = -85.0f;
    /// Sideways offset of the pivot to the character's right.
    float pivotShoulderLength = 0.9f;
    /// Height of the pivot above the character's origin.
    float pivotHeight = 1.58f;
    /// Base pitch in degrees added to the player's pitch.
    float pivotXAngle = 3.28f;
    /// Smoothing time in seconds of the distance kept in front of walls.
    float camDistanceSpeed = 3.0f;
    CamMode mode = CamMode::TPSnormal;
};

} // namespace ruckus
