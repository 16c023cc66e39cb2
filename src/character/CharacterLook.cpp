#include "character/CharacterLook.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<CharacterLook> type{"CharacterLook", {Field("character", &CharacterLook::character)}};

} // namespace

void CharacterLook::LateUpdate() {
    const bool show = ShouldShow();
    if (!applied || show != shown) {
        Show(show);
    }
}

bool CharacterLook::ShouldShow() const {
    if (!character || !character->IsAlive() || character->isInPauseMode) {
        return false;
    }
    const GameController* controller = GameController::instance();
    const bool firstPerson = controller != nullptr && controller->cameraMode == CameraMode::FPS;
    return !(firstPerson && character == GameController::LocalPlayer());
}

void CharacterLook::Show(bool show) {
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->SetEnabled(show);
    }
    shown = show;
    applied = true;
}

} // namespace ruckus
