#pragma once

#include "cameras/BaseCamera.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

/// The kill camera: after the local player's death it pulls back from where the player fell,
/// then watches the killer from the side until the player continues. After a death without a
/// killer (the player's own grenade, a fall) it stays pulled back, looking at the spot.
class KillerCamera : public ComponentBase<KillerCamera, BaseCamera> {
public:
    /// How far the camera pulls back and rises, world units, and over how long, seconds.
    static constexpr float PullBackDistance = 2.9f;
    static constexpr float PullBackRise = 0.65f;
    static constexpr float PullBackSeconds = 0.4f;
    /// The pause after the pull-back before the side view, seconds.
    static constexpr float HoldSeconds = 0.4f;
    /// The side view: this far to the target's left and this high, looking at a point this high
    /// above its feet.
    static constexpr float SideDistance = 3.0f;
    static constexpr float SideHeight = 1.92f;
    static constexpr float LookHeight = 1.47f;

    /// The character watched; empty when the camera is off.
    Ref<Transform> target;
    /// True during the pull-back (and for good when the target is the local character itself).
    bool lookingFX = false;

    void Enable() override;
    void Disable() override;
    void SetTarget(Transform* newTarget) override;
    void LateUpdate() override;

private:
    Routine LookBack();
    void Detach();
};

} // namespace ruckus
