/*
 * Decides once per frame whether the character's meshes are drawn, and touches the renderers only
 * when the answer changes. LateUpdate asks ShouldShow, which also advances the death timer, and
 * Show then walks the mesh renderers below this object, skipping those SeenThroughCamera finds
 * under a camera. A renderer added between two changes keeps its own state until the next one.
 */
#include "character/CharacterLook.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<CharacterLook> type{"CharacterLook",
                                        {Field("character", &CharacterLook::character),
                                         Field("deadBodySeconds", &CharacterLook::deadBodySeconds)}};

} // namespace

void CharacterLook::LateUpdate() {
    const bool show = ShouldShow();
    if (!applied || show != shown) {
        Show(show);
    }
}

// Climbs from the part through its parents and stops before this object, so a camera on this
// object itself does not count, while one on the part does.
bool CharacterLook::SeenThroughCamera(const Transform& part) const {
    // The first-person camera rides on the held gun, and the gun in front of it is its own.
    for (const Transform* at = &part; at != nullptr && at != &GetTransform(); at = at->Parent()) {
        if (at->GetGameObject().GetComponent<Camera>() != nullptr) {
            return true;
        }
    }
    return false;
}

bool CharacterLook::ShouldShow() {
    if (!character || character->isInPauseMode) {
        return false;
    }
    // A living frame sets the timer back to 0, so a respawned body shows again. Paused frames
    // return above and add nothing. With the default 2.5, a body dead for 2.4 s still shows and
    // one dead for 2.6 s is hidden.
    deadFor = character->IsAlive() ? 0.0f : deadFor + Time::DeltaTime();
    if (deadFor > deadBodySeconds) {
        return false;
    }
    // In a car, on a motorbike or on a horse the chase camera looks at the rider from behind.
    if (character->isInCar && (character->mySittingCarType == VehicleType::Car ||
                               character->mySittingCarType == VehicleType::Moto ||
                               character->mySittingCarType == VehicleType::Horse)) {
        return true;
    }
    const GameController* controller = GameController::instance();
    const bool firstPerson = controller != nullptr && controller->cameraMode == CameraMode::FPS;
    return !(firstPerson && character == GameController::LocalPlayer());
}

void CharacterLook::Show(bool show) {
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true)) {
        if (!SeenThroughCamera(renderer->GetTransform())) {
            renderer->SetEnabled(show);
        }
    }
    shown = show;
    // Until this is set, LateUpdate applies the state even when it equals the initial value of
    // shown.
    applied = true;
}

} // namespace ruckus
