#include "controls/AutoFire.h"

#include "actors/BotController.h"
#include "cameras/CameraLinks.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace ruckus {

namespace {

bool IsEnemy(const GameObject& hit) {
    if (const CharacterMotor* character = hit.GetComponentInParent<CharacterMotor>()) {
        const GameController* match = GameController::instance();
        return character->IsAlive() && (match == nullptr || !match->IsTeamMate(character->myTeam));
    }
    const BotController* bot = hit.GetComponentInParent<BotController>();
    return bot != nullptr && bot->IsAlive();
}

/// Whether the first thing under the crosshair, past the player's own colliders, is an enemy.
bool EnemyUnderCrosshair(const CharacterMotor& player) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(CameraLinks::CrosshairScreenPoint());
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, AutoFire::kRange,
                                                     LayerMask::All(), QueryTriggers::Ignore)) {
        const GameObject& object = hit.collider->GetGameObject();
        if (object.GetComponentInParent<CharacterMotor>() == &player) {
            continue;
        }
        return IsEnemy(object);
    }
    return false;
}

} // namespace

void AutoFire::Update(CharacterMotor* player, bool enabled) {
    const bool onFoot =
        player != nullptr && player->IsMine() && player->IsAlive() && player->mySittingCarViewId == -1;
    const bool pull = enabled && onFoot && EnemyUnderCrosshair(*player);
    CharacterMotor* held = holding.Get();
    if (held != nullptr && (!pull || held != player)) {
        held->StopShooting();
        holding = {};
    }
    if (pull) {
        // A gun still cycling or reloading refuses the pull; it is pulled again each frame until
        // it fires, and a pulled trigger stays held while the enemy stays in the sights.
        player->StartShoot(0.0f);
        holding = Ref<CharacterMotor>(player);
    }
}

} // namespace ruckus
