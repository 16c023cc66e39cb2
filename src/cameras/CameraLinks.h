#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <string>

namespace ruckus {

class CharacterMotor;
class Transform;

/// Where the camera behaviours meet the on-foot controls, the game window and the local
/// character's weapons, kept in one place; each answer is neutral (no drag, the screen centre,
/// no pivot) in scenes or on characters without them.
class CameraLinks {
public:
    /// The match's local character, or none.
    static CharacterMotor* LocalCharacter();
    /// The look drag of this frame in screen pixels.
    static Vector2 LookDelta();
    /// The accumulated look drag in degrees: x yaw, y pitch.
    static Vector2 LookOffset();
    /// Raised when a look drag starts.
    [[nodiscard]] static Subscription OnRotationStarted(std::function<void()> handler);
    /// The screen point of the crosshair (pixels from the bottom left); the screen centre when
    /// no crosshair is drawn.
    static Vector2 CrosshairScreenPoint();
    /// Narrows the look gain of the drag while the scope is up.
    static void SetSniperLookGain(bool sniper);
    static void ShowSniperAimPanel(bool show);
    static void OnEnterTPSCameraMode();

    /// The transform the first-person camera sits in for the character's current weapon; null
    /// when the weapon has none.
    static Transform* WeaponCameraPivot(const CharacterMotor& character);
    /// The upper body the first-person camera pitches; null when the character has none.
    static Transform* UpperBody(const CharacterMotor& character);
    /// The gun id of the character's current weapon; empty when it is not known.
    static std::string CurrentWeaponId(const CharacterMotor& character);
    /// Where the character's shots fly.
    static void SetBulletTargetPoint(CharacterMotor& character, Vector3 point);
    /// Raised when the character's current weapon changes.
    [[nodiscard]] static Subscription OnWeaponSwitched(CharacterMotor& character,
                                                       std::function<void()> handler);
};

} // namespace ruckus
