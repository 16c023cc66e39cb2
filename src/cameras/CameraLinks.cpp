#include "cameras/CameraLinks.h"

#include "character/CharacterMotor.h"
#include "platform/render/Screen.h"

namespace ruckus {

Vector2 CameraLinks::LookDelta() {
    return Vector2::Zero;
}

Vector2 CameraLinks::LookOffset() {
    return Vector2::Zero;
}

Subscription CameraLinks::OnRotationStarted(std::function<void()>) {
    return {};
}

Vector2 CameraLinks::CrosshairScreenPoint() {
    return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} * 0.5f;
}

void CameraLinks::SetSniperLookGain(bool) {}

void CameraLinks::ShowSniperAimPanel(bool) {}

void CameraLinks::OnEnterTPSCameraMode() {}

Transform* CameraLinks::WeaponCameraPivot(const CharacterMotor&) {
    return nullptr;
}

Transform* CameraLinks::UpperBody(const CharacterMotor&) {
    return nullptr;
}

std::string CameraLinks::CurrentWeaponId(const CharacterMotor&) {
    return {};
}

void CameraLinks::SetBulletTargetPoint(CharacterMotor& character, Vector3 point) {
    character.SetGunTargetPoint(point);
}

Subscription CameraLinks::OnWeaponSwitched(CharacterMotor&, std::function<void()>) {
    return {};
}

} // namespace ruckus
