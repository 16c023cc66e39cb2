/*
 * Applies match rules to a character: who may hurt it, where it respawns, and how it enters and
 * leaves the pause between matches. The pause calls do the local work first, then send an RPC that
 * repeats the state change on every client. While isPaused is set, Update does not move the
 * character and DamageRPC takes no hit points.
 */
#include "character/CharacterMotor.h"

#include "character/JetPack.h"
#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/core/Log.h"
#include "weapons/BaseWeaponScript.h"

namespace ruckus {

// Attackers that are not characters, such as -1 for the world, are never friendly. A character's
// own id is, as it shares its own team.
bool CharacterMotor::IsFriendlyFire(int fromWhom) const {
    if (MultiplayerController::gameType() != GameMode::TeamFight) {
        return false;
    }
    const CharacterMotor* attacker = Find(fromWhom);
    return attacker != nullptr && attacker->myTeam == myTeam;
}

Transform* CharacterMotor::RespawnPointFor(TeamID team) {
    const ArenaScript* arena = ArenaScript::instance();
    if (arena == nullptr) {
        Log::Error("character", "no arena to respawn in");
        return nullptr;
    }
    const GameMode mode = MultiplayerController::gameType();
    // Capture the flag uses team points as well, although IsFriendlyFire does not protect
    // teammates there.
    return mode == GameMode::TeamFight || mode == GameMode::CaptureFlag ? arena->GetTeamRespawnPoint(team)
                                                                        : arena->GetRandomRespawnPoint();
}

void CharacterMotor::PlaceAtArenaPoint(const Transform* point) {
    if (point != nullptr) {
        PlaceAt(point->Position(), point->Rotation());
    }
}

void CharacterMotor::EnterPauseMode() {
    isPaused = true;
    if (IsMine()) {
        // A character in a car is not moved, neither here nor when the pause ends.
        if (!isInCar) {
            const ArenaScript* arena = ArenaScript::instance();
            PlaceAtArenaPoint(arena != nullptr ? arena->GetHiddedRespawnPoint() : nullptr);
        }
        StopShooting();
    }
    if (IsLocalPlayer()) {
        LocalPauseModeChanged().Raise(true);
    }
    SendEnterPauseModeRPC();
}

void CharacterMotor::EnterPauseModeRPC() {
    isPaused = true;
    isNowShooting = false;
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->StopShooting();
    }
    PauseEntered.Raise(*this);
}

void CharacterMotor::OutFromPauseMode() {
    isPaused = false;
    if (!isInCar && IsMine()) {
        const ArenaScript* arena = ArenaScript::instance();
        PlaceAtArenaPoint(arena != nullptr ? arena->GetTeamRespawnPoint(myTeam) : nullptr);
    }
    if (IsLocalPlayer()) {
        LocalPauseModeChanged().Raise(false);
    }
    SendOutFromPauseModeRPC();
}

void CharacterMotor::OutFromPauseModeRPC() {
    isPaused = false;
    GetGameObject().SetActive(true);
    isInPauseMode = false;
    PauseLeft.Raise(*this);
}

void CharacterMotor::OnStartJetFlying() {
    // The RPC goes to the others only, so the local state must be set by this direct call.
    OnStartJetFlyingRPC();
    SendJetFlyingRPC(true);
}

void CharacterMotor::OnStopJetFlying() {
    OnStopJetFlyingRPC();
    SendJetFlyingRPC(false);
}

void CharacterMotor::OnStartJetFlyingRPC() {
    isJetFlying = true;
}

void CharacterMotor::OnStopJetFlyingRPC() {
    isJetFlying = false;
}

} // namespace ruckus
