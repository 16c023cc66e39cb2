#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ruckus {

class Animator;
class Transform;

/// Moves the model of a bot or a bodyguard as its animator's state says, on every client: legs
/// and arms swing with its walking speed, the arms strike through the "Attack" state's clip, and
/// in the "Die" state it falls over backwards. What it does only shows; nothing reads it back.
class ActorPose : public ComponentBase<ActorPose> {
public:
    Ref<Animator> animator;
    /// The model's root, which leans and falls.
    Ref<Transform> body;
    Ref<Transform> leftArm;
    Ref<Transform> rightArm;
    Ref<Transform> leftLeg;
    Ref<Transform> rightLeg;
    /// Metres walked in one full step of both legs.
    float stride = 1.6f;
    /// How far the arms are held forward while walking (degrees; zombies reach out).
    float armsForward = 0.0f;

    void LateUpdate() override;

private:
    void Walk(float speed);
    void Strike(float cycle);
    void Fall();
    static void Swing(const Ref<Transform>& limb, float degrees);

    Vector3 lastPosition;
    bool placed = false;
    float phase = 0.0f;
    float fallen = 0.0f;
};

} // namespace ruckus
