/*
 * Moves the owner's character each frame and only positions the clones of other players. Move
 * reads the ground state, lets the ground or air step set the wished motion, then updates the
 * vertical speed and finally moves the collider. The order matters, because each step uses values
 * the previous ones wrote. Fall damage, landing sounds and jumps all depend on comparing this
 * frame with the last.
 */
#include "character/CharacterMotor.h"

#include "character/JetPack.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>

namespace ruckus {

namespace {

/// Fall damage per unit fallen.
constexpr float kFallDamagePerUnit = 3.0f;
/// The landing clip and animation follow flights longer than this.
constexpr float kLandingAirTime = 0.5f;
/// The jump request checks this frame and the next nine.
constexpr int kJumpChecks = 10;

} // namespace

void CharacterMotor::Update() {
    if (!IsMine()) {
        UpdateClonePosition();
        return;
    }
    if (isPaused) {
        return;
    }
    Move();
}

void CharacterMotor::Move() {
    AdvanceHunger();
    const bool grounded = IsGrounded();
    // The keys steer the person's own character, never one the computer drives.
    const bool person = IsLocalPlayer();
    const Vector3 wish = person ? KeyboardWishDirection() : Vector3::Zero;
    if (grounded) {
        GroundStep(person && Input::GetButton("Jump"), wish);
    } else if (!isJetFlying) {
        AirStep(wish);
    }
    // Stored only after GroundStep, which needs last frame's value to recognise a landing.
    wasGrounded = grounded;
    StartTurningOnFirstInput();
    VerticalSpeedStep(grounded);
    // A dead or seated character is not moved, though its vertical speed is still updated above.
    if (playerInfo.hitPoints > 0.0f && !isInCar) {
        MoveCollider();
    }
}

Vector3 CharacterMotor::KeyboardWishDirection() const {
    // Both axes stay at 0 on touch devices, where the joystick writes moveNormalDir instead.
    const Vector3 local{Input::GetAxisRaw("Horizontal"), 0.0f, Input::GetAxisRaw("Vertical")};
    // Normalising keeps diagonals from being faster: (1, 0, 1) has length 1.41 before and 1 after.
    // No input stays zero.
    return (GetTransform().Rotation() * local).Normalized();
}

void CharacterMotor::GroundStep(bool jump, Vector3 wish) {
    const float height = Height();
    const float fallen = lastYPos - height;
    // A fall from height 20 to 8 is 12 units; if that exceeds the threshold, it costs 36 hit
    // points.
    if (fallMeasure == FallMeasure::Measuring && !wasGrounded && fallen > fallDamageThreshold) {
        SendDamageRPC(fallen * kFallDamagePerUnit, -1);
    }
    // Resumes only after the damage test above, so the first landing after a placement is free.
    if (fallMeasure == FallMeasure::PausedUntilGround) {
        fallMeasure = FallMeasure::Measuring;
    }
    lastYPos = height;
    if (jump) {
        vertVelocity = jumpSpeed;
        // A jump leaves moveDirection untouched, so jumping again on the landing frame carries the
        // air speed onwards.
        bhopActive = wish.Magnitude() > 0.1f;
    } else {
        moveDirection = wish * SpeedValue;
        bhopActive = false;
    }
}

void CharacterMotor::AirStep(Vector3 wish) {
    // Keeps the highest point of the flight, so a fall is measured from its top and not from the
    // take-off.
    lastYPos = std::max(lastYPos, Height());
    if (bhopActive) {
        moveDirection = Accelerate(moveDirection, wish, maxAirSpeed, airAcceleration);
        moveNormalDir = {moveDirection.x, moveDirection.z};
    }
}

void CharacterMotor::StartTurningOnFirstInput() {
    // Only an axis leaving 0 starts a turn; a change from one nonzero value to another does not.
    if ((prevVelocityX == 0.0f && moveNormalDir.x != 0.0f) ||
        (prevVelocityY == 0.0f && moveNormalDir.y != 0.0f)) {
        OnRunStart();
    }
    prevVelocityX = moveNormalDir.x;
    prevVelocityY = moveNormalDir.y;
}

void CharacterMotor::VerticalSpeedStep(bool grounded) {
    if (grounded) {
        if (timeInAir > kLandingAirTime) {
            PlayOnce(footstepsAudio, bonusSounds.grounded);
        }
        timeInAir = 0.0f;
        // Gravity still applies on the ground and presses the character down. With 0.4 added per
        // frame the speed runs -0.4, -0.8, -1.2, then starts again from 0. A fresh jump speed is
        // positive and passes untouched.
        if (vertVelocity < -1.0f && !isJetFlying) {
            vertVelocity = 0.0f;
        }
    } else {
        timeInAir += Time::DeltaTime();
    }
    if (!isJetFlying) {
        vertVelocity = std::max(vertVelocity - gravity * Time::DeltaTime(), -MAX_NEGATIVE_SPEED_VALUE);
    }
}

void CharacterMotor::MoveCollider() {
    if (!characterController) {
        return;
    }
    const Vector3 local{moveNormalDir.x, 0.0f, moveNormalDir.y};
    const Vector3 velocity = GetTransform().Rotation() * local * currentSpeed;
    characterController->Move(Vector3{velocity.x, vertVelocity, velocity.z} * Time::DeltaTime());
    // The grounded flag describes the controller's last move, so after PlaceAt one real move must
    // happen before a landing may count.
    if (fallMeasure == FallMeasure::PausedUntilMove) {
        fallMeasure = FallMeasure::PausedUntilGround;
    }
}

// Adds speed only up to wishSpeed along the wished direction. With 6 that way, a limit of 8,
// acceleration 10 and a 0.02 second frame, the gain is the smaller of 2 and 1.6, giving 7.6.
// Sideways speed does not count against the limit, and a zero wish changes nothing.
Vector3 CharacterMotor::Accelerate(Vector3 velocity, Vector3 wishDir, float wishSpeed, float accel) const {
    const float current = Vector3::Dot(velocity, wishDir);
    const float add = wishSpeed - current;
    if (add <= 0.0f) {
        return velocity;
    }
    return velocity + wishDir * std::min(add, Time::DeltaTime() * accel * wishSpeed);
}

float CharacterMotor::Height() const {
    return GetTransform().Position().y;
}

bool CharacterMotor::IsGrounded() const {
    return characterController && characterController->IsGrounded();
}

void CharacterMotor::Jump() {
    StartRoutine(JumpRequest());
}

Routine CharacterMotor::JumpRequest() {
    for (int check = 0; check < kJumpChecks; ++check) {
        // The first check runs without waiting. The later ones let a request made just before
        // landing still succeed.
        if (check > 0) {
            co_await NextFrame{};
        }
        if (IsGrounded()) {
            vertVelocity = jumpSpeed;
            PlayOnce(footstepsAudio, bonusSounds.jump);
            co_return;
        }
    }
}

void CharacterMotor::PlaceAt(Vector3 position, Quaternion rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    // The fall height restarts here, so the distance between the old and new places is not taken
    // for a fall.
    lastYPos = position.y;
    fallMeasure = FallMeasure::PausedUntilMove;
}

void CharacterMotor::PlaceAt(Vector3 position) {
    PlaceAt(position, GetTransform().Rotation());
}

// Forward and back win over the sides: (-1, 1) gives 1. Right counts as 1, left as 0, and standing
// still gives 0.5.
float CharacterMotor::GetRunDir() const {
    if (moveNormalDir.y > 0.0f) {
        return 1.0f;
    }
    if (moveNormalDir.y < 0.0f) {
        return 0.0f;
    }
    if (moveNormalDir.x > 0.0f) {
        return 1.0f;
    }
    if (moveNormalDir.x < 0.0f) {
        return 0.0f;
    }
    return 0.5f;
}

} // namespace ruckus
