/*
 * Launches this client's own grounded character upwards for as long as it touches the tile, with a
 * cooldown between jumps.
 */
#include "modes/BHopTile.h"

#include "character/CharacterMotor.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace ruckus {

namespace {

const ComponentType<BHopTile> type{
    "BHopTile", {Field("jumpMultiplier", &BHopTile::jumpMultiplier), Field("cooldown", &BHopTile::cooldown)}};

} // namespace

void BHopTile::OnTriggerStay(Collider& other) {
    CharacterMotor* character = other.GetComponentInParent<CharacterMotor>();
    if (character == nullptr || MultiplayerController::gameType() != GameMode::BHop || !character->IsMine() ||
        !character->IsGrounded() || Time::GameTime() - lastJumpTime < cooldown) {
        return;
    }
    // Written only when a jump is given, so refused calls do not prolong the cooldown.
    lastJumpTime = Time::GameTime();
    // Replaces the vertical speed rather than adding to it.
    character->vertVelocity = character->jumpSpeed * jumpMultiplier;
}

} // namespace ruckus
