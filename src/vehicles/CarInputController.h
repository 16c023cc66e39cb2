#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

namespace ruckus {

class CarController;
class GameObject;

/// The car control panel of the match HUD: the pedals, the steering buttons and the fire button
/// of the car the local player drives. At a desktop the keyboard drives too (W and S or the up
/// and down arrows for the pedals, A and D or the left and right arrows to steer), together with
/// the buttons. With no pedal down the handbrake holds the car.
class CarInputController : public ComponentBase<CarInputController> {
public:
    /// The handbrake while no pedal is down.
    static constexpr float IdleHandbrake = 0.63181f;

    float accel = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float ebrake = 0.0f;
    Ref<CarController> carController;
    /// Shown only for a car with a mounted gun.
    Ref<GameObject> shootBtn;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnAccelDown() { pedalAccel = 1.0f; }
    void OnAccelUp() { pedalAccel = 0.0f; }
    void OnBrakeDown() { pedalBrake = 1.0f; }
    void OnBrakeUp() { pedalBrake = 0.0f; }
    void OnLeftDown() { pedalSteer = -1.0f; }
    void OnLeftUp() { pedalSteer = 0.0f; }
    void OnRightDown() { pedalSteer = 1.0f; }
    void OnRightUp() { pedalSteer = 0.0f; }
    void ShootBtnDown();
    void ShootBtnUp();
    /// Lets go of everything: the car gets the last values, then the zeros with the next frame.
    void StopAllActions();

private:
    void TakeLocalCar();
    /// At a desktop the left mouse button fires a mounted gun.
    void MouseFire();

    // What the buttons hold down.
    float pedalAccel = 0.0f;
    float pedalBrake = 0.0f;
    float pedalSteer = 0.0f;
    Subscription matchFinished;
};

} // namespace ruckus
