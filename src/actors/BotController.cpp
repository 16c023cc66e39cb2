/*
 * Runs a bot whose decisions are taken where IsMine holds and reach the other clients as calls on
 * its view. A repeating UpdateTarget picks the target and steers the agent, Update compares the
 * distance with attackDist to start or stop the attack, and DamageTarget deals the damage at the
 * animation's hit moment. Health falls through ApplyDamage and UpdateHP, and only UpdateHP leads
 * to Die. When the master client changes, the timer and the agent follow the ownership.
 */
#include "actors/BotController.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "bots";
constexpr std::string_view UpdateTargetKey = "UpdateTarget";
constexpr float DieFadeSeconds = 0.8f;
/// What is left of the capsule's height once the bot lies dead.
constexpr float DeadCapsuleShare = 0.2f;

// Holds raw pointers, so a bot must leave the list before it goes: Die takes it out at death, and
// OnDestroy covers a bot removed while alive.
struct BotStatics {
    std::vector<BotController*> living;
};

const ComponentType<BotController> type = BotController::ContentType<BotController>("BotController");

/// The calls on a bot's view. Its health comes from whichever client hit it; the attack calls
/// only from the client that takes its decisions.
const bool registered =
    RpcRegistry::Add("UpdateHP", &BotController::UpdateHP, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("UpdateTargetR", &BotController::UpdateTargetR, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("StartAttackR", &BotController::StartAttackR, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("StopAttackR", &BotController::StopAttackR, RpcTarget::All, RpcSenders::Owner);

// Left squared so that callers compare it with attackDist * attackDist and need no square root.
float SquaredDistance(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude();
}

} // namespace

const std::vector<BotController*>& BotController::All() {
    return EngineLocal<BotStatics>().living;
}

// A bot without a view counts as this client's own.
bool BotController::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

void BotController::OnValidate() {
    // The negated comparison also catches NaN, for which every comparison is false; infinity needs
    // the second test.
    if (!(hp >= 1.0f) || !std::isfinite(hp)) {
        Log::Error(Tag, "'{}': hp {} is no health; using 1", Name(), hp);
        hp = 1.0f;
    }
    attackTypesCount = std::max(attackTypesCount, 1);
    // UpdateTarget also sends a call to all clients, so this floor holds it to about ten a second.
    UpdateTargetPeriod = std::max(UpdateTargetPeriod, 0.1f);
    destroyingDuration = std::max(destroyingDuration, 0.0f);
}

void BotController::Awake() {
    health = hp;
    maxHealth = hp;
    EngineLocal<BotStatics>().living.push_back(this);
    EnableAgentOnOwner();
    masterSwitched = MultiplayerController::MasterClientChanged().Add([this] { OnMasterClientSwitched(); });
}

void BotController::EnableAgentOnOwner() {
    if (agent) {
        agent->SetEnabled(IsMine());
    }
}

void BotController::Start() {
    if (IsMine()) {
        StartTargeting();
    }
}

void BotController::StartTargeting() {
    // The timer first fires after a whole period, so the first target is chosen at once.
    UpdateTarget();
    InvokeRepeating(
        std::string(UpdateTargetKey), [this] { UpdateTarget(); }, UpdateTargetPeriod, UpdateTargetPeriod);
}

void BotController::StopTargeting() {
    CancelInvoke(UpdateTargetKey);
}

void BotController::Update() {
    if (IsMine()) {
        CheckAttack();
    }
}

// Leaves position untouched when it returns false, so callers test the result before they use it.
bool BotController::TargetPosition(Vector3& position) const {
    if (!targetPlayer) {
        return false;
    }
    position = targetPlayer->GetTransform().Position();
    return true;
}

void BotController::CheckAttack() {
    Vector3 target;
    if (!TargetPosition(target) || health <= 0.0f) {
        return;
    }
    // With attackDist 1.6 the limit is 2.56: a target 1.5 m away gives 2.25 and is in reach, one
    // 1.7 m away gives 2.89 and is not.
    if (SquaredDistance(GetTransform().Position(), target) < attackDist * attackDist) {
        // The flag is set in StartAttackR and cleared in StopAttackR, not here; testing it keeps a
        // running attack from being started again every frame.
        if (!isAttacking) {
            StartAttack();
        }
    } else if (isAttacking) {
        StopAttack();
    }
}

void BotController::ApplyDamage(float val, int) {
    // A negative value would raise the health, and NaN or infinity would spoil the subtraction
    // below.
    if (!std::isfinite(val) || val < 0.0f) {
        Log::Warning(Tag, "'{}' ignores damage {}", Name(), val);
        return;
    }
    if (ViewCall::ViewOf(*this) == nullptr || health <= 0.0f) {
        return;
    }
    // Lowered here before the call goes out, so that hits in quick succession add up: from 40, two
    // hits of 10 send 30 and then 20.
    health = std::max(health - val, 0.0f);
    ViewCall::Send(*this, &BotController::UpdateHP, "UpdateHP", RpcTarget::All, health);
}

void BotController::ApplyHeal(float) {}

void BotController::Damage(float val, int fromWhom) {
    ApplyDamage(val, fromWhom);
}

void BotController::Heal(float val) {
    ApplyHeal(val);
}

void BotController::UpdateHP(float newHP) {
    // NaN would pass through std::clamp and the comparison below and then stay as the health.
    if (!std::isfinite(newHP)) {
        Log::Warning(Tag, "'{}' drops health that is not a number", Name());
        return;
    }
    // Healing does nothing, so a health above the known one is an old message (or a lie): two
    // clients that hit at once each send their result, and the lower one stands.
    const float clamped = std::clamp(newHP, 0.0f, maxHealth);
    // An equal value must go on: the client that made the hit already holds it from ApplyDamage
    // and still has to reach the death check.
    if (clamped > health) {
        return;
    }
    health = clamped;
    // Several calls may bring 0 when clients hit together; dead lets only the first of them
    // through.
    if (health <= 0.0f && !dead) {
        Die();
    }
}

void BotController::Die() {
    dead = true;
    // Done now and not at destruction, because the body stays for destroyingDuration.
    std::erase(EngineLocal<BotStatics>().living, this);
    if (animator) {
        animator->CrossFadeInFixedTime("Die", DieFadeSeconds);
    }
    if (agent && agent->IsOnNavMesh()) {
        agent->SetStopped(true);
    }
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) {
        // A capsule 2 m high shrinks to 0.4 m, so the body no longer fills the space of a standing
        // bot.
        capsule->SetHeight(capsule->Height() * DeadCapsuleShare);
        capsule->SetCenter(Vector3::Zero);
    }
    if (IsMine()) {
        StopTargeting();
        // Tells OnMasterClientSwitched that the removal already runs on this client, so a later
        // change of master starts no second one.
        destroyScheduled = true;
        StartRoutine(DestroyAfterDeath());
    }
    if (myVoiceAudio && dieSound) {
        myVoiceAudio->PlayOneShot(dieSound);
    }
    // Raised last, when the bot is already marked dead and off the living list.
    Died.Raise(*this);
}

Routine BotController::DestroyAfterDeath() {
    co_await WaitSeconds{destroyingDuration};
    DestroySelf();
}

void BotController::DestroySelf() {
    // Tested again after the wait, since the ownership can have passed to another client
    // meanwhile.
    if (IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

void BotController::UpdateTarget() {
    const CharacterMotor* local = GameController::LocalPlayer();
    const GameController* controller = GameController::instance();
    if (local == nullptr || controller == nullptr) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    // The local player is the first candidate, and another character replaces it only when
    // strictly nearer, so a tie stays with the local player.
    const CharacterMotor* nearest = local;
    float nearestDistance = SquaredDistance(position, local->GetTransform().Position());
    for (const Ref<CharacterMotor>& entry : controller->Players) {
        const CharacterMotor* character = entry.Get();
        if (character == nullptr || !character->IsAlive()) {
            continue;
        }
        const float distance = SquaredDistance(position, character->GetTransform().Position());
        if (distance < nearestDistance) {
            nearest = character;
            nearestDistance = distance;
        }
    }
    // The search only reads, but DamageTarget later hurts the character through this Ref, so the
    // const is cast off.
    targetPlayer = Ref<CharacterMotor>(const_cast<CharacterMotor*>(nearest));
    ViewCall::Send(*this, &BotController::UpdateTargetR, "UpdateTargetR", RpcTarget::All);
    if (agent && agent->IsActiveAndEnabled()) {
        // This is a fixed point: until the next UpdateTarget the agent heads for where the target
        // stood now.
        agent->SetDestination(nearest->GetTransform().Position());
    }
}

void BotController::UpdateTargetR() {}

void BotController::OnMasterClientSwitched() {
    // Stopped first on every client, so that one which stays the owner does not end up with two
    // timers.
    StopTargeting();
    EnableAgentOnOwner();
    if (!IsMine()) {
        return;
    }
    if (dead) {
        // The old master left before it removed the dead bot: the new one does.
        if (!destroyScheduled) {
            destroyScheduled = true;
            StartRoutine(DestroyAfterDeath());
        }
        return;
    }
    StartTargeting();
}

void BotController::StartAttack() {
    if (agent && agent->IsActiveAndEnabled()) {
        agent->SetStopped(true);
    }
    const int attackIndex = Random::Range(1, attackTypesCount + 1);
    ViewCall::Send(*this, &BotController::StartAttackR, "StartAttackR", RpcTarget::All, attackIndex);
}

void BotController::StartAttackR(int) {
    if (animator) {
        animator->SetBool("Attack", true);
    }
    isAttacking = true;
}

void BotController::StopAttack() {
    if (agent && agent->IsActiveAndEnabled()) {
        agent->SetStopped(false);
    }
    ViewCall::Send(*this, &BotController::StopAttackR, "StopAttackR", RpcTarget::All);
}

void BotController::StopAttackR() {
    isAttacking = false;
    if (animator) {
        animator->SetBool("Attack", false);
    }
}

void BotController::DamageTarget() {
    if (!targetPlayer) {
        return;
    }
    if (hitAudio) {
        hitAudio->Play();
    }
    Vector3 target;
    // The target can have moved since the attack began, so the reach is tested again at the hit
    // moment; on a miss only the sound is left.
    if (!IsMine() || health <= 0.0f || !TargetPosition(target) ||
        SquaredDistance(GetTransform().Position(), target) > attackDist * attackDist) {
        return;
    }
    // A computer-controlled attacker: the attacker id is 0.
    if (IDamageReciver* receiver = targetPlayer->GetComponent<IDamageReciver>()) {
        receiver->Damage(damagePerAttack, 0);
    } else {
        targetPlayer->ApplyDamage(damagePerAttack, 0);
    }
}

void BotController::OnDestroy() {
    std::erase(EngineLocal<BotStatics>().living, this);
}

} // namespace ruckus
