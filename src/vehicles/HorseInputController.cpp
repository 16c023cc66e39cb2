/*
 * Passes the panel's buttons and, when not on mobile, the keyboard axes to the horse the local
 * player sits on. The button handlers for riding only store values, and Update picks between
 * button and key for each axis and hands both to the horse, which checks and clamps them. Firing
 * goes straight to the horse. The horse is looked up on enabling and again in Update for as long
 * as there is none.
 */
#include "vehicles/HorseInputController.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/input/Input.h"
#include "vehicles/HorseController.h"

namespace ruckus {

namespace {

const ComponentType<HorseInputController> type{"HorseInputController",
                                               {},
                                               {Method("OnAccelDown", &HorseInputController::OnAccelDown),
                                                Method("OnAccelUp", &HorseInputController::OnAccelUp),
                                                Method("OnBrakeDown", &HorseInputController::OnBrakeDown),
                                                Method("OnBrakeUp", &HorseInputController::OnBrakeUp),
                                                Method("OnLeftDown", &HorseInputController::OnLeftDown),
                                                Method("OnLeftUp", &HorseInputController::OnLeftUp),
                                                Method("OnRightDown", &HorseInputController::OnRightDown),
                                                Method("OnRightUp", &HorseInputController::OnRightUp),
                                                Method("ShootBtnDown", &HorseInputController::ShootBtnDown),
                                                Method("ShootBtnUp", &HorseInputController::ShootBtnUp)}};

} // namespace

void HorseInputController::Start() {
    // The subscription is kept in a member so that OnDestroy can end it; its handler captures
    // this.
    matchFinished = GameController::MatchFinidhed().Add([this] { StopAllActions(); });
}

void HorseInputController::OnEnable() {
    TakeLocalHorse();
}

void HorseInputController::OnDisable() {
    StopAllActions();
}

void HorseInputController::OnDestroy() {
    matchFinished = {};
}

void HorseInputController::TakeLocalHorse() {
    const CharacterMotor* player = GameController::LocalPlayer();
    // The cast gives null for a rider of anything but a horse, and Update then sends nothing.
    horseController = Ref<HorseController>(
        player != nullptr ? dynamic_cast<HorseController*>(player->SittingCar()) : nullptr);
}

void HorseInputController::Update() {
    if (!horseController) {
        TakeLocalHorse();
    }
    HorseController* horse = horseController.Get();
    if (horse == nullptr) {
        return;
    }
    // The button values stay untouched below, so a held button takes over again when the key is
    // released.
    accel = buttonAccel;
    steer = buttonSteer;
    if (!Input::IsMobile()) {
        const float vertical = Input::GetAxis("Vertical");
        const float horizontal = Input::GetAxis("Horizontal");
        // A key replaces the button instead of adding to it: with forward held (1) and the back
        // key at -1, the horse gets -1.
        accel = vertical != 0.0f ? vertical : accel;
        steer = horizontal != 0.0f ? horizontal : steer;
    }
    horse->SetAccel(accel);
    horse->SetSteer(steer);
}

void HorseInputController::ShootBtnDown() {
    // The buttons may be pressed while there is no horse, and then do nothing.
    if (HorseController* horse = horseController.Get()) {
        horse->StartShoot(0.0f);
    }
}

void HorseInputController::ShootBtnUp() {
    if (HorseController* horse = horseController.Get()) {
        horse->StopShooting();
    }
}

void HorseInputController::StopAllActions() {
    // The button values must go too, or the next Update would send a still held one again.
    buttonAccel = buttonSteer = accel = steer = 0.0f;
    if (HorseController* horse = horseController.Get()) {
        // Sent directly because no Update follows once the panel is disabled.
        horse->SetAccel(0.0f);
        horse->SetSteer(0.0f);
    }
}

} // namespace ruckus
