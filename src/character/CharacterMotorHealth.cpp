/*
 * Carries a character's damage, healing, death, respawn, hunger and score. A hit goes from
 * ApplyDamage to DamageRPC on every client; each notes the attacker, but only the owner subtracts
 * the damage and sends the result through UpdateHP. UpdateHP decides on every client whether the
 * character has died and runs OnDie once per death. Respawning runs as a timed routine that ends
 * with a heal, and that heal travels the same UpdateHP path and ends the dead state.
 */
#include "character/CharacterMotor.h"

#include "character/DamageReciver2.h"
#include "character/JetPack.h"
#include "match/GameController.h"
#include "match/StatisticsManager.h"
#include "modes/ArenaScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "weapons/WeaponsPoolManager.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// The respawned character gets its health back this long after the respawn starts.
constexpr float kRespawnHealDelay = 0.5f;
/// Play again tops the jetpack up by this much fuel.
constexpr float kPlayAgainFuel = 10.0f;

// The sum is made in double, where two ints cannot overflow: 2147483647 plus 1 stays at 2147483647
// instead of wrapping.
int AddSaturating(int a, int b) {
    return Mathf::SaturateToInt(static_cast<double>(a) + b);
}

/// Damage and heals that are not finite or below 0 mean nothing.
bool IsAmount(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

} // namespace

void CharacterMotor::ApplyDamage(float val, BodyPart, int fromWhom) {
    ApplyDamage(val, fromWhom);
}

void CharacterMotor::ApplyDamage(float val, int fromWhom) {
    if (!IsAmount(val)) {
        Log::Warning("character", "'{}' ignores damage {}", Name(), val);
        return;
    }
    // Any vehicle except a Moto shields the character completely, from hunger damage as well,
    // since that also comes through here.
    if (isInCar && mySittingCarType != VehicleType::Moto) {
        return;
    }
    if (IsFriendlyFire(fromWhom)) {
        return;
    }
    // The hit that will kill shows its effect here at once, without waiting for the owner; not
    // for hits on a character that is already down (the half second after a respawn).
    if (playerInfo.hitPoints > 0.0f && val >= playerInfo.hitPoints) {
        ShowKillEffect();
    }
    SendDamageRPC(val, fromWhom);
}

void CharacterMotor::ApplyHeal(float val) {
    // Hit points are the owner's to change; a heal called on a clone does nothing.
    if (!IsMine()) {
        return;
    }
    if (!IsAmount(val)) {
        Log::Warning("character", "'{}' ignores a heal of {}", Name(), val);
        return;
    }
    playerInfo.hitPoints = std::min(playerInfo.hitPoints + val, static_cast<float>(playerInfo.max_hp));
    SendUpdateHP(playerInfo.hitPoints);
}

void CharacterMotor::DamageRPC(float dmg, int fromWhom) {
    if (!IsAmount(dmg)) {
        Log::Warning("character", "'{}' drops a damage call of {}", Name(), dmg);
        return;
    }
    // Each attacker is listed once however often it hits. IsThisIdKillerAssist searches this list,
    // and RespawnRPC empties it.
    if (std::find(myDamagers.begin(), myDamagers.end(), fromWhom) == myDamagers.end()) {
        myDamagers.push_back(fromWhom);
    }
    lastDamagedMeViewId = fromWhom;
    // Between a match's end and play-again the character waits out of play at the hidden point.
    if (!IsMine() || playerInfo.hitPoints == 0.0f || isPaused) {
        return;
    }
    // Damage beyond what is left is cut off: 10 hit points less 25 gives 0, not -15. The listeners
    // below therefore already see the reduced value.
    playerInfo.hitPoints = std::max(playerInfo.hitPoints - dmg, 0.0f);
    DamagedBySomeone.Raise(*this, fromWhom);
    SendUpdateHP(playerInfo.hitPoints);
}

void CharacterMotor::UpdateHP(float newHP) {
    if (!std::isfinite(newHP)) {
        Log::Warning("character", "'{}' drops hit points that are not a number", Name());
        return;
    }
    playerInfo.hitPoints = std::clamp(newHP, 0.0f, static_cast<float>(playerInfo.max_hp));
    if (playerInfo.hitPoints > 0.0f) {
        // The flag, not the previous hit points, tells a new death: on the owner DamageRPC has
        // already written the 0 before this call arrives. It also keeps a repeated 0 from running
        // OnDie again.
        dead = false;
    } else if (!dead) {
        dead = true;
        // The killer is fixed at the moment of death, because later hits and the respawn overwrite
        // lastDamagedMeViewId.
        lastKillerId = lastDamagedMeViewId;
        OnDie();
    }
    if (IsMine()) {
        RefreshHealthWidgets();
    }
}

void CharacterMotor::OnDie() {
    if (IsMine()) {
        // Only the owner sends the kill line, so one death does not post a line for each client
        // that sees it.
        SendChatFragMsg();
        StopShooting();
    }
    if (characterController) {
        characterController->SetEnabled(false);
    }
    // On the owner's client the camera switcher turns to the kill camera and the killer window
    // opens; the match controller's notifications let go of the controls.
    PlayerCrashed.Raise(*this);
    if (GameController* controller = GameController::instance()) {
        controller->OnPlayerKilled(*this);
    }
    isNowShooting = false;
    ShowKillEffect();
}

void CharacterMotor::ShowKillEffect() {
    // ApplyDamage may have shown the burst before OnDie gets here. The reference prevents a second
    // one until RespawnRPC clears it.
    if (killFXgo) {
        return;
    }
    // The clothing stays on while the death pose plays (the chicken falls in its hat) and the
    // death squawk comes from the character's audio controller, so only the burst is shown here.
    WeaponsPoolManager* pools = WeaponsPoolManager::instance();
    GameObject* effect = pools != nullptr ? pools->PlayPlayerKillFX() : nullptr;
    if (effect != nullptr) {
        effect->GetTransform().SetPosition(GetTransform().Position());
        killFXgo = Ref<GameObject>(*effect);
    }
}

void CharacterMotor::Respawn() {
    GetGameObject().SetActive(true);
    SendRespawnRPC();
}

void CharacterMotor::RespawnRPC() {
    killFXgo = {};
    myDamagers.clear();
    StartRoutine(RespawnSequence());
}

// The steps are spread over time on each client: placement by the owner first, the controller a
// frame later, the heal half a second after that. After a death the hit points stay at 0 until the
// heal, so DamageRPC takes nothing and Move leaves the collider still.
Routine CharacterMotor::RespawnSequence() {
    lastDamagedMeViewId = 0;
    if (IsMine()) {
        PlaceAtArenaPoint(RespawnPointFor(myTeam));
    }
    PlayerRespawned.Raise(*this);
    co_await NextFrame{};
    if (characterController) {
        characterController->SetEnabled(true);
    }
    co_await WaitSeconds{kRespawnHealDelay};
    if (IsMine()) {
        HealByReceiver(static_cast<float>(playerInfo.max_hp));
        currentHunger = maxHunger;
        hungerTickTimer = 0.0f;
        RefreshHealthWidgets();
    }
}

// The heal goes through the damage receiver when the character has one, and straight to ApplyHeal
// otherwise.
void CharacterMotor::HealByReceiver(float val) {
    if (DamageReciver2* receiver = GetComponent<DamageReciver2>()) {
        receiver->Heal(val);
    } else {
        ApplyHeal(val);
    }
}

CharacterMotor* CharacterMotor::LastKiller() const {
    return Find(lastKillerId);
}

bool CharacterMotor::IsThisIdKillerAssist(int damagerId) const {
    return std::find(myDamagers.begin(), myDamagers.end(), damagerId) != myDamagers.end();
}

void CharacterMotor::AdvanceHunger() {
    if (playerInfo.hitPoints <= 0.0f || InfiniteFood()) {
        return;
    }
    hungerTickTimer += Time::DeltaTime();
    if (hungerTickTimer < hungerTickIntervalSeconds) {
        return;
    }
    // Restarting from 0 rather than subtracting the interval means that one long frame causes a
    // single tick.
    hungerTickTimer = 0.0f;
    HungerTick();
}

void CharacterMotor::HungerTick() {
    if (currentHunger > 0.0f) {
        // With a maximum of 100, a duration of 200 seconds and a tick every 2 seconds, each tick
        // takes 1. The floor of one second prevents a division by zero.
        const float perTick =
            maxHunger / std::max(1.0f, hungerDurationToZeroSeconds) * hungerTickIntervalSeconds;
        currentHunger = std::max(currentHunger - perTick, 0.0f);
        RefreshHealthWidgets();
    } else if (starvationDamagePerSecond > 0.0f) {
        // The rate is per second, so 5 with a tick every 2 seconds deals 10. The attacker -1
        // stands for the world and matches no character.
        ApplyDamage(starvationDamagePerSecond * hungerTickIntervalSeconds, -1);
    }
}

void CharacterMotor::RestoreHunger(float amount) {
    // Written as a negated comparison so that a NaN amount is turned away too.
    if (!IsMine() || !(amount > 0.0f)) {
        return;
    }
    currentHunger = std::min(maxHunger, currentHunger + amount);
    RefreshHealthWidgets();
}

void CharacterMotor::RefreshHealthWidgets() const {
    if (IsLocalPlayer()) {
        LocalHealthChanged().Raise(*this);
    }
}

void CharacterMotor::AddScore(int n) {
    // Nothing is sent from here; the other clients get the score with the next SynsProps.
    playerInfo.score = AddSaturating(playerInfo.score, n);
    if (GameController* controller = GameController::instance()) {
        controller->AddTeamScore(n, myTeam);
    }
    ScoreChanged().Raise(*this);
}

// Unlike AddScore, this leaves the team's score alone, so SynsPropsR can use it on other clients
// without counting points twice.
void CharacterMotor::SetScore(int n) {
    playerInfo.score = n;
    ScoreChanged().Raise(*this);
}

void CharacterMotor::HandleMakeKill() {
    fragsCount = AddSaturating(fragsCount, 1);
    SynsProps();
}

void CharacterMotor::HandleMakeKillAssist() {
    playerInfo.killAssistsCount = AddSaturating(playerInfo.killAssistsCount, 1);
    SynsProps();
}

void CharacterMotor::HandleMyDeath() {
    playerInfo.deathCount = AddSaturating(playerInfo.deathCount, 1);
    SynsProps();
}

void CharacterMotor::ResetFragsCount() {
    fragsCount = 0;
    playerInfo.deathCount = 0;
    playerInfo.killAssistsCount = 0;
    SetScore(0);
    SynsProps();
}

void CharacterMotor::ResetOnPlayAgain() {
    if (!IsMine()) {
        return;
    }
    HealByReceiver(static_cast<float>(playerInfo.max_hp));
    ResetFragsCount();
    if (myJetPack) {
        myJetPack->AddFuel(kPlayAgainFuel);
    }
}

void CharacterMotor::SynsPropsR(int killsCount, int assistsCount, int deathsCount, int score) {
    // Negative counts from the network are raised to 0, so -3 kills are stored as 0.
    fragsCount = std::max(killsCount, 0);
    playerInfo.killAssistsCount = std::max(assistsCount, 0);
    playerInfo.deathCount = std::max(deathsCount, 0);
    SetScore(std::max(score, 0));
}

void CharacterMotor::AddExp(int exp) {
    if (IsLocalPlayer()) {
        StatisticsManager::AddExp(exp);
    }
}

} // namespace ruckus
