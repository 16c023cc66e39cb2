/*
 * Runs the parts of a pilot's panel that do not depend on the kind of aircraft; derived classes
 * choose the vehicle and deliver the values. The stick is passed on whenever SetDelta is called,
 * while the engine value is worked out and sent each frame.
 */
#include "vehicles/PilotInputController.h"

#include "controls/JoystickController.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "vehicles/ArmedVehicle.h"

#include <cmath>

namespace ruckus {

void PilotInputController::Start() {
    matchFinished = GameController::MatchFinidhed().Add([this] { StopAllActions(); });
}

void PilotInputController::OnEnable() {
    Take();
    if (JoystickController* joystick = myJoystick.Get()) {
        // From here on the joystick has this panel as its listener.
        joystick->myInputListener = Ref<Component>(this);
    }
}

void PilotInputController::OnDisable() {
    StopAllActions();
}

void PilotInputController::OnDestroy() {
    matchFinished = {};
}

void PilotInputController::Take() {
    aircraft = Ref<ArmedVehicle>(TakeAircraft());
    if (shootBtn) {
        // Runs after the reference is set, as the button depends on the vehicle just taken.
        shootBtn->SetActive(aircraft && aircraft->Shootable());
    }
}

void PilotInputController::Update() {
    if (!aircraft) {
        Take();
        if (!aircraft) {
            return;
        }
    }
    SendEngine(Engine());
}

float PilotInputController::Engine() const {
    bool up = engineUpHeld;
    bool down = engineDownHeld;
    if (!Input::IsMobile()) {
        up = up || Input::GetKey(KeyCode::Space);
        down = down || Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::C);
    }
    // Up and down together cancel out to 0, as does neither.
    return up == down ? 0.0f : (up ? 1.0f : -1.0f);
}

void PilotInputController::SetDelta(Vector2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        Log::Info("vehicles", "'{}' ignores a stick value that is no number", Name());
        return;
    }
    joystickDelta = delta;
    if (aircraft) {
        SendStick(delta);
    }
}

void PilotInputController::ShootBtnDown() {
    if (ArmedVehicle* vehicle = aircraft.Get()) {
        vehicle->StartShoot(0.0f);
    }
}

void PilotInputController::ShootBtnUp() {
    if (ArmedVehicle* vehicle = aircraft.Get()) {
        vehicle->StopShooting();
    }
}

void PilotInputController::StopAllActions() {
    // Cleared before sending, so a later Update does not bring a held engine button back.
    engineUpHeld = engineDownHeld = false;
    joystickDelta = {};
    if (aircraft) {
        SendStick({});
        SendEngine(0.0f);
    }
}

} // namespace ruckus
