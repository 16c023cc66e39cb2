#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class HorseController;

/// The horse's control panel: forward, back, left and right buttons and the fire button. At a
/// desktop the movement keys ride too (the keyboard axes), together with the buttons.
class HorseInputController : public ComponentBase<HorseInputController> {
public:
    Ref<HorseController> horseController;
    float accel = 0.0f;
    float steer = 0.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnAccelDown() { buttonAccel = 1.0f; }
    void OnAccelUp() { buttonAccel = 0.0f; }
    void OnBrakeDown() { buttonAccel = -1.0f; }
    void OnBrakeUp() { buttonAccel = 0.0f; }
    void OnLeftDown() { buttonSteer = -1.0f; }
    void OnLeftUp() { buttonSteer = 0.0f; }
    void OnRightDown() { buttonSteer = 1.0f; }
    void OnRightUp() { buttonSteer = 0.0f; }
    void ShootBtnDown();
    void ShootBtnUp();
    /// Lets go of every button; the horse stands.
    void StopAllActions();

private:
    void TakeLocalHorse();

    float buttonAccel = 0.0f;
    float buttonSteer = 0.0f;
    Subscription matchFinished;
};

} // namespace ruckus
