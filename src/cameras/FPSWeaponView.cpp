/*
 * Every LateUpdate compares the gun id wanted now with the one last handled and swaps the model
 * when they differ. The wanted id is empty while the camera is missing, inactive or without a
 * player, and Show then just removes the old model.
 */
#include "cameras/FPSWeaponView.h"

#include "cameras/CameraLinks.h"
#include "cameras/FPSCamera.h"
#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

const ComponentType<FPSWeaponView> type{
    "FPSWeaponView", {Field("fpsCam", &FPSWeaponView::fpsCam), Field("weaponId", &FPSWeaponView::weaponId)}};

} // namespace

void FPSWeaponView::LateUpdate() {
    const std::string wanted = WantedWeaponId();
    if (wanted != shownId) {
        Show(wanted);
    }
}

std::string FPSWeaponView::WantedWeaponId() const {
    const FPSCamera* camera = fpsCam.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled() || !camera->ourPlayer) {
        return {};
    }
    const std::string current = CameraLinks::CurrentWeaponId(*camera->ourPlayer);
    return current.empty() ? weaponId : current;
}

void FPSWeaponView::Show(const std::string& gunId) {
    if (GameObject* old = shown.Get()) {
        Destroy(old);
    }
    shown.Reset();
    // Recorded before the template is looked up, so a gun without one is tried once instead of
    // again every frame.
    shownId = gunId;
    const std::string name = kFolder + gunId + kSuffix;
    if (gunId.empty() || !Resources::Exists(name)) {
        return;
    }
    if (const GameObject* model = Resources::Load(name)) {
        shown = Ref<GameObject>(Instantiate(*model, &GetTransform(), false));
    }
}

} // namespace ruckus
