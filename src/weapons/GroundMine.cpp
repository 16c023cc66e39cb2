/*
 * Credits a mine to the player who owns its view and sets it off when a damage receiver enters its
 * trigger. Start must record the shooter first, because Explode uses it to decide which client
 * deals the damage.
 */
#include "weapons/GroundMine.h"

#include "character/CharacterMotor.h"
#include "character/DamageReciver2.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/net/NetView.h"
#include "platform/physics/Collider.h"
#include "weapons/NetworkedDestroy.h"

namespace ruckus {

namespace {

const ComponentType<GroundMine> type{"GroundMine",
                                     {Field("damage", &GroundMine::damage), Field("type", &GroundMine::type),
                                      Field("damageRadius", &GroundMine::damageRadius)}};

/// The view of this client's own character, or none.
const NetView* LocalPlayerView() {
    const GameController* match = GameController::instance();
    if (match == nullptr || !match->OurPlayer) {
        return nullptr;
    }
    return match->OurPlayer->GetComponent<NetView>();
}

} // namespace

void GroundMine::Start() {
    const auto* own = GetComponent<NetView>();
    if (own != nullptr && own->IsMine()) {
        SetShooter(LocalPlayerView(), true);
    }
}

void GroundMine::OnTriggerEnter(Collider& other) {
    if (other.GetComponent<DamageReciver2>() != nullptr) {
        Explode();
    }
}

void GroundMine::Explode() {
    // The flag is tested first, so a second receiver does not begin another explosion; it is set
    // only once BeginExplosion agrees.
    if (exploded || !BeginExplosion(BulletType::Grenade)) {
        return;
    }
    exploded = true;
    // Other copies stop after BeginExplosion, so victims are not hurt once per client.
    if (IsShooterMine()) {
        DamageInRadius();
        NetworkedDestroy::Destroy(GetGameObject());
    }
}

} // namespace ruckus
