#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/physics/Collider.h"

#include <cstdint>

namespace ruckus {

template <class T>
class ComponentType;

/// Where a character move was blocked.
enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

/// An upright capsule that moves only when told to, sliding along what it meets: the collider of
/// player characters, horses and walking actors. It is a solid collider for rays and for dynamic
/// bodies (which report touching it to their components, with this object's tag), and it enters
/// and leaves trigger volumes like any collider.
///
/// Move runs where it is called (in Update), right away: the capsule climbs steps up to
/// stepOffset and slopes up to slopeLimit degrees, is stopped by anything steeper, keeps
/// skinWidth away from surfaces and never passes colliders of its own object tree. The grounded
/// flag is the one the last Move left.
class CharacterController : public ComponentBase<CharacterController, Collider> {
public:
    /// Brings content values within range (sizes of 0 and up, finite points).
    void OnValidate();

    /// Moves by motion (world units) this frame and tells where it was blocked. Does nothing while
    /// the controller is out of the world (disabled) or when motion is not finite.
    CollisionFlags Move(Vector3 motion);
    /// Walks at speed (units per second; its y is ignored) with gravity of the physics world
    /// building up while in the air; returns whether the controller is grounded afterwards.
    bool SimpleMove(Vector3 speed);

    bool IsGrounded() const { return grounded; }
    CollisionFlags Flags() const { return flags; }
    /// The velocity of the last Move: how far it got over that frame's time.
    Vector3 Velocity() const { return velocity; }

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    /// Whole height, caps included (scaled by the object's y scale).
    float Height() const { return height; }
    void SetHeight(float value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    /// The steepest slope, in degrees from the horizontal, that the controller walks up.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float value);
    /// The highest step the controller climbs while walking on the ground.
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float value);
    /// The gap kept between the capsule and what it stands on or leans against.
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value);

    void OnEnable() override;

protected:
    BulletPtr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center; }
    bool JoinsBodies() const override { return false; }
    BulletPtr<btCollisionObject> CreateOwnObject(btCollisionShape& shape) const override;
    Quaternion WorldRotation() const override { return Quaternion::Identity; }

private:
    /// Whether a collider stops this controller.
    bool Blocks(const Collider& other) const;

    Vector3 center;
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 velocity;
    /// The vertical speed SimpleMove keeps between calls.
    float fallSpeed = 0.0f;

    static const ComponentType<CharacterController> contentType;
};

} // namespace ruckus
