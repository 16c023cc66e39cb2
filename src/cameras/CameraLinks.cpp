/*
 * Passes the camera code's questions and requests on to the input controller, the game window and
 * the character's components. It keeps no state: each call looks its partner up afresh, so nothing
 * goes stale when a scene or character changes. Where a looked-up partner is absent, queries give
 * a neutral value and requests do nothing.
 */
#include "cameras/CameraLinks.h"

#include "character/CharacterAnimation.h"
#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

namespace ruckus {

CharacterMotor* CameraLinks::LocalCharacter() {
    return GameController::LocalPlayer();
}

Vector2 CameraLinks::LookDelta() {
    const GameInputController* controls = GameInputController::instance();
    return controls != nullptr ? controls->mouseDelta : Vector2::Zero;
}

Vector2 CameraLinks::LookOffset() {
    const GameInputController* controls = GameInputController::instance();
    return controls != nullptr ? controls->moveOffset : Vector2::Zero;
}

// The event belongs to the class, so a handler can be added before any controller exists. The
// caller has to keep the returned subscription.
Subscription CameraLinks::OnRotationStarted(std::function<void()> handler) {
    return GameInputController::RotationStarted().Add(std::move(handler));
}

Vector2 CameraLinks::CrosshairScreenPoint() {
    const GameWindow* window = GameWindow::instance();
    // Each step of this chain passes a null on, so a missing window, image or rectangle ends in
    // the same check below.
    const Image* aim = window != nullptr ? window->AimSprite.Get() : nullptr;
    const RectTransform* rect = aim != nullptr ? aim->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        // Half the screen size is the centre: 1920 by 1080 gives (960, 540).
        return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} * 0.5f;
    }
    return RectUtil::ScreenPosition(*rect);
}

void CameraLinks::SetSniperLookGain(bool sniper) {
    if (GameInputController* controls = GameInputController::instance()) {
        controls->EnterSniperMode(sniper);
    }
}

void CameraLinks::ShowSniperAimPanel(bool show) {
    if (GameWindow* window = GameWindow::instance()) {
        window->OnEnterSniperMode(show);
    }
}

void CameraLinks::OnEnterTPSCameraMode() {
    if (GameWindow* window = GameWindow::instance()) {
        window->OnEnterTPSCameraMode();
    }
}

Transform* CameraLinks::WeaponCameraPivot(const CharacterMotor& character) {
    return character.FPSCameraPosition();
}

Transform* CameraLinks::UpperBody(const CharacterMotor& character) {
    // Two things can be missing here, the animation component and the body it refers to; both give
    // null.
    const CharacterAnimation* animation = character.GetComponent<CharacterAnimation>();
    return animation != nullptr ? animation->topBody.Get() : nullptr;
}

std::string CameraLinks::CurrentWeaponId(const CharacterMotor& character) {
    return character.HeldGunId();
}

// Leaves the point with the character's weapon manager; without one the point is dropped.
void CameraLinks::SetBulletTargetPoint(CharacterMotor& character, Vector3 point) {
    if (PlayerWeaponManager* loadout = character.GetComponent<PlayerWeaponManager>()) {
        loadout->bulletTargetPoint = point;
    }
}

// Listens to this one character's weapon manager, so a new character needs a new call. Without a
// manager the subscription is empty and the handler is not kept.
Subscription CameraLinks::OnWeaponSwitched(CharacterMotor& character, std::function<void()> handler) {
    PlayerWeaponManager* loadout = character.GetComponent<PlayerWeaponManager>();
    return loadout != nullptr ? loadout->WeaponSwitched.Add(std::move(handler)) : Subscription{};
}

} // namespace ruckus
