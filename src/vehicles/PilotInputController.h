#pragma once

#include "controls/IJoystickListener.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace ruckus {

class ArmedVehicle;
class GameObject;
class JoystickController;

/// The control panel of an aircraft in the match HUD: the panel's joystick is the stick, two
/// engine buttons, a fire button shown only for an armed aircraft. At a desktop the keyboard
/// flies too: the movement keys are the stick (through the joystick), Space is the engine's up
/// button and Left Shift or C its down button, together with the buttons.
class PilotInputController : public Component, public IJoystickListener {
public:
    Ref<JoystickController> myJoystick;
    Vector2 joystickDelta;
    /// Shown only for an aircraft with a mounted gun.
    Ref<GameObject> shootBtn;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The joystick's output: a value that is no number is ignored.
    void SetDelta(Vector2 delta) override;
    void ShootBtnDown();
    void ShootBtnUp();
    void OnEngineUpBtnDown() { engineUpHeld = true; }
    void OnEngineUpBtnUp() { engineUpHeld = false; }
    void OnEngineDownBtnDown() { engineDownHeld = true; }
    void OnEngineDownBtnUp() { engineDownHeld = false; }
    /// Lets go of the stick and the engine buttons.
    void StopAllActions();

protected:
    PilotInputController() = default;
    PilotInputController(const PilotInputController&) = default;

    /// The local player's aircraft of this panel's kind, or none.
    virtual ArmedVehicle* TakeAircraft() const = 0;
    virtual void SendStick(Vector2 stick) = 0;
    /// engine: 1 while only up is held, -1 while only down is held, else 0.
    virtual void SendEngine(float engine) = 0;
    ArmedVehicle* Aircraft() const { return aircraft.Get(); }

private:
    void Take();
    float Engine() const;

    Ref<ArmedVehicle> aircraft;
    bool engineUpHeld = false;
    bool engineDownHeld = false;
    Subscription matchFinished;
};

/// The content fields and bound methods every pilot panel has.
template <class T>
std::vector<FieldOf<T>> PilotInputFields() {
    return {Field("myJoystick", &T::myJoystick), Field("shootBtn", &T::shootBtn)};
}

template <class T>
std::vector<MethodOf<T>> PilotInputMethods() {
    return {Method("ShootBtnDown", &T::ShootBtnDown),
            Method("ShootBtnUp", &T::ShootBtnUp),
            Method("OnEngineUpBtnDown", &T::OnEngineUpBtnDown),
            Method("OnEngineUpBtnUp", &T::OnEngineUpBtnUp),
            Method("OnEngineDownBtnDown", &T::OnEngineDownBtnDown),
            Method("OnEngineDownBtnUp", &T::OnEngineDownBtnUp)};
}

} // namespace ruckus
