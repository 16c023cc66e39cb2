#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "vehicles/ArmedVehicle.h"
#include "vehicles/CarCamParams.h"

namespace ruckus {

class Animator;
class AudioSource;
class CharacterController;

/// A rideable horse: it walks on a capsule character collider, turning with the steering a
/// little every frame (the other way while it backs, like a car) and walking at its speed times
/// the accelerator. Its animator shows the gait while it moves ("moveK") and its death ("Die")
/// when its hit points run out, which throws the rider off. Only the rider's client moves it;
/// the others place it by its replicated pose and measure its motion for the gait.
class HorseController : public ComponentBase<HorseController, ArmedVehicle> {
public:
    /// Below this motion measure the horse shows it standing.
    static constexpr float StandingSpeed = 0.03f;
    static constexpr float DestroyAfterDeathSeconds = 1.7f;
    static constexpr float DieFadeSeconds = 0.1f;

    Ref<CharacterController> capsule;
    /// The first animator among the children.
    Ref<Animator> animator;
    /// -1 backs, 0 stands, 1 walks forward; -1 left, 0 straight, 1 right.
    float accel = 0.0f;
    float steer = 0.0f;
    CarCamParams camFollowSettings;
    /// The hoof beats, playing while the horse walks.
    Ref<AudioSource> hoovesSound;
    /// Walking speed at full input (m/s), and the turn per frame at full steering (degrees).
    float maxSpeed = 11.0f;
    float maxRotationSpeed = 2.1f;
    /// The squared distance moved in the last frame, times 70.
    float currentSpeed = 0.0f;
    Vector3 prevPos;

    /// A value that is no number is ignored; others are clamped to -1..1.
    void SetAccel(float value);
    void SetSteer(float value);
    virtual void Move();
    void UpdateSpeed();

    void Awake() override;
    void Update() override;
    void OnPlayerLeaveMeRPC() override;

protected:
    Routine StartSequence() override;
    bool KeepsCalls() const override { return true; }
    bool Burns() const override { return false; }
    void OnHpRunOut() override;

private:
    Routine LeaveSequence();
    Routine DeathSequence();
    void SetMoveK(float value);
};

} // namespace ruckus
