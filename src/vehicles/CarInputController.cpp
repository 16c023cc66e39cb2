/*
 * Merges the panel's held buttons with the keyboard axes, when not on mobile, and writes the
 * result to the local player's car. The button handlers for driving only store pedal values, so a
 * press takes effect with the next Update, while firing calls the car at once. The car is looked
 * up on enabling and again in each Update that finds the reference empty. Disabling and the end of
 * the match both go through StopAllActions.
 */
#include "vehicles/CarInputController.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "vehicles/CarController.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<CarInputController> type{"CarInputController",
                                             {Field("shootBtn", &CarInputController::shootBtn)},
                                             {Method("OnAccelDown", &CarInputController::OnAccelDown),
                                              Method("OnAccelUp", &CarInputController::OnAccelUp),
                                              Method("OnBrakeDown", &CarInputController::OnBrakeDown),
                                              Method("OnBrakeUp", &CarInputController::OnBrakeUp),
                                              Method("OnLeftDown", &CarInputController::OnLeftDown),
                                              Method("OnLeftUp", &CarInputController::OnLeftUp),
                                              Method("OnRightDown", &CarInputController::OnRightDown),
                                              Method("OnRightUp", &CarInputController::OnRightUp),
                                              Method("ShootBtnDown", &CarInputController::ShootBtnDown),
                                              Method("ShootBtnUp", &CarInputController::ShootBtnUp)}};

} // namespace

void CarInputController::Start() {
    // The handler captures this, so OnDestroy lets the subscription go.
    matchFinished = GameController::MatchFinidhed().Add([this] { StopAllActions(); });
}

void CarInputController::OnEnable() {
    TakeLocalCar();
}

void CarInputController::OnDisable() {
    StopAllActions();
}

void CarInputController::OnDestroy() {
    matchFinished = {};
}

void CarInputController::TakeLocalCar() {
    const CharacterMotor* player = GameController::LocalPlayer();
    Vehicle* vehicle = player != nullptr ? player->SittingCar() : nullptr;
    // The seat comes first and myCar is only the fallback for a player who sits in nothing. A
    // seated vehicle that is no car makes the cast below give null, and myCar is not tried then.
    if (vehicle == nullptr && player != nullptr) {
        vehicle = player->myCar.Get();
    }
    CarController* car = dynamic_cast<CarController*>(vehicle);
    carController = Ref<CarController>(car);
    if (shootBtn) {
        shootBtn->SetActive(car != nullptr && car->Shootable());
    }
}

void CarInputController::Update() {
    CarController* car = carController.Get();
    if (car == nullptr) {
        TakeLocalCar();
        car = carController.Get();
        if (car == nullptr) {
            return;
        }
    }
    // Each frame starts again from the buttons, so a released key leaves nothing behind.
    accel = pedalAccel;
    brake = pedalBrake;
    steer = pedalSteer;
    if (!Input::IsMobile() && car->Alive()) {
        const float vertical = Input::GetAxis("Vertical");
        const float horizontal = Input::GetAxis("Horizontal");
        // One axis serves both pedals: vertical -0.6 leaves accel at the button's value and raises
        // brake to at least 0.6. A held button gives 1 and a weaker key value cannot lower it.
        accel = std::max(accel, std::max(vertical, 0.0f));
        brake = std::max(brake, std::max(-vertical, 0.0f));
        // Steering is not merged but replaced: a key wins over a held button, and at 0 the button
        // steers.
        if (horizontal != 0.0f) {
            steer = horizontal;
        }
        car->pitch = vertical;
        car->roll = horizontal;
        MouseFire();
    }
    // Even light pressure on either pedal releases it: vertical 0.1 gives accel 0.1 and handbrake
    // 0.
    ebrake = accel == 0.0f && brake == 0.0f ? IdleHandbrake : 0.0f;
    car->accel = accel;
    car->brake = brake;
    car->steer = steer;
    car->ebrake = ebrake;
}

void CarInputController::MouseFire() {
    // The left mouse button fires while the game holds the pointer; a free pointer presses the
    // panel's buttons.
    constexpr int kLeftButton = 0;
    // Update has just found the car, so the reference is used unchecked here.
    if (!carController->Shootable() || !Cursor::Locked()) {
        return;
    }
    if (Input::GetMouseButtonDown(kLeftButton)) {
        ShootBtnDown();
    } else if (Input::GetMouseButtonUp(kLeftButton)) {
        ShootBtnUp();
    }
}

void CarInputController::ShootBtnDown() {
    if (CarController* car = carController.Get()) {
        car->StartShoot(0.0f);
    }
}

void CarInputController::ShootBtnUp() {
    if (CarController* car = carController.Get()) {
        car->StopShooting();
    }
}

void CarInputController::StopAllActions() {
    if (CarController* car = carController.Get()) {
        car->accel = accel;
        car->brake = brake;
        car->steer = steer;
        car->ebrake = ebrake;
    }
    // The pedals are cleared too, because Update copies them over accel, brake and steer.
    accel = brake = steer = 0.0f;
    pedalAccel = pedalBrake = pedalSteer = 0.0f;
}

} // namespace ruckus
