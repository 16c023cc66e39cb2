/*
 * The owning client runs the guard and the other copies show it. There Start subscribes to the
 * owner's injuries, which pick the enemy, and LateUpdate first starts or stops the attack, then
 * walks towards enemy or owner. What others must see goes out through ViewCall, and the handlers
 * change isAttacking, dead and the animator on each receiving copy. A hit takes two calls:
 * DamageRPC lowers health on the owning copy alone, then UpdateHP spreads the result and, at zero,
 * begins the death.
 */
#include "actors/Bodyguard.h"

#include "actors/MapNavMesh.h"
#include "character/CharacterMotor.h"
#include "character/IDamageReciver.h"
#include "match/GameController.h"
#include "match/ViewCall.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "bodyguards";
/// Seconds after its last step that a guard standing near its owner turns idle.
constexpr float IdleAfter = 1.0f;
constexpr float IdleFadeSeconds = 0.3f;
/// It closes in on its enemy until this share of its reach.
constexpr float ChaseShare = 0.8f;
/// A corner of the way counts as reached this near.
constexpr float CornerReached = 0.5f;

const ComponentType<Bodyguard> type{
    "Bodyguard",
    {Field("hp", &Bodyguard::hp), Field("damagePerAttack", &Bodyguard::damagePerAttack),
     Field("attackDist", &Bodyguard::attackDist), Field("hitAudio", &Bodyguard::hitAudio),
     Field("minDistToOwner", &Bodyguard::minDistToOwner), Field("speed", &Bodyguard::speed)},
    {Method("DamageTarget", &Bodyguard::DamageTarget)}};

/// The calls on a guard's view. Damage comes from whoever hit it; everything else only from the
/// client whose player called it.
const bool registered =
    RpcRegistry::Add("SyncAnimRun", &Bodyguard::SyncAnimRun, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("SyncAnimIdle", &Bodyguard::SyncAnimIdle, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("DamageRPC",
                     static_cast<void (Bodyguard::*)(float, int, const RpcInfo&)>(&Bodyguard::DamageRPC),
                     RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("UpdateHP", &Bodyguard::UpdateHP, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("StartAttackR", &Bodyguard::StartAttackR, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("StopAttackR", &Bodyguard::StopAttackR, RpcTarget::All, RpcSenders::Owner);

// Distance on the ground plane, height ignored: from (0, 0, 0) to (3, 5, 4) it is 5.
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

// Zero passes; negative values, infinities and NaN do not, so damage can never raise health or
// poison it.
bool IsAmount(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

} // namespace

// A guard without a network view counts as this client's own, so it still moves and fights.
bool Bodyguard::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

void Bodyguard::OnValidate() {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too;
    // the second test catches infinity.
    if (!(hp >= 1.0f) || !std::isfinite(hp)) {
        Log::Error(Tag, "'{}': hp {} is no health; using 1", Name(), hp);
        hp = 1.0f;
    }
}

void Bodyguard::Awake() {
    health = hp;
    // The starting health is also the ceiling to which UpdateHP clamps.
    maxHealth = hp;
    animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    characterController = Ref<CharacterController>(GetComponent<CharacterController>());
}

void Bodyguard::Start() {
    if (animator) {
        animator->Play("Idle");
    }
    if (!IsMine()) {
        return;
    }
    // This is the one attempt to find the owner, so MyBodyguard must already point at this object
    // when Start runs. Without an owner the guard neither walks nor picks enemies.
    FindOwner();
    if (myOwner) {
        ownerDamaged = myOwner->DamagedBySomeone.Add(
            [this](CharacterMotor&, int fromWhom) { OnOwnerDamaged(fromWhom); });
    }
}

void Bodyguard::FindOwner() {
    // The player who called the guard remembers it; the call happens on this client.
    CharacterMotor* local = GameController::LocalPlayer();
    if (!myOwner && local != nullptr && local->MyBodyguard == &GetGameObject()) {
        myOwner = Ref<CharacterMotor>(local);
    }
}

void Bodyguard::OnDestroy() {
    // The callback holds a bare `this`, so it must be gone before the guard is.
    ownerDamaged.Reset();
}

void Bodyguard::OnOwnerDamaged(int fromWhom) {
    // Attackers are named by positive view ids; 0 and -1 stand for no player and the world, which
    // cannot be chased.
    NetView* attacker = fromWhom > 0 ? NetView::Find(fromWhom) : nullptr;
    if (attacker == nullptr || !myOwner || &attacker->GetGameObject() == &myOwner->GetGameObject()) {
        return;
    }
    const Vector3 offset = attacker->GetTransform().Position() - myOwner->GetTransform().Position();
    // Measured from the owner, not from the guard. The latest attacker in range replaces the one
    // before.
    if (offset.SqrMagnitude() < EnemyRadius * EnemyRadius) {
        myEnemy = Ref<NetView>(attacker);
    }
}

// The enemy is only passed over, not forgotten: one that comes back within the radius counts
// again. A target without a CharacterMotor has no life to test and is taken as alive.
std::optional<Vector3> Bodyguard::EnemyNearOwner() const {
    if (!myEnemy || !myOwner) {
        return std::nullopt;
    }
    if (const CharacterMotor* character = myEnemy->GetComponent<CharacterMotor>();
        character != nullptr && !character->IsAlive()) {
        return std::nullopt;
    }
    const Vector3 enemy = myEnemy->GetTransform().Position();
    if ((enemy - myOwner->GetTransform().Position()).SqrMagnitude() >= EnemyRadius * EnemyRadius) {
        return std::nullopt;
    }
    return enemy;
}

void Bodyguard::LateUpdate() {
    if (!IsMine()) {
        return;
    }
    CheckAttack();
    KeepNear();
}

void Bodyguard::KeepNear() {
    if (dead || !myOwner) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    // A guard goes for whoever hurt its owner while they stay near the owner, then comes back.
    if (const std::optional<Vector3> enemy = EnemyNearOwner()) {
        // Stopping at 0.8 of the reach, 1.44 for the default 1.8, leaves a margin before the enemy
        // is out of reach again. A guard already this close stays there rather than going back to
        // its owner.
        if (Flat(position, *enemy) > attackDist * ChaseShare) {
            StepTowards(*enemy);
            return;
        }
    } else if (Flat(position, myOwner->GetTransform().Position()) >= minDistToOwner) {
        StepTowards(myOwner->GetTransform().Position());
        return;
    }
    // Despite its name the flag is also set by steps towards an enemy. The delay keeps the guard
    // from flickering between run and idle when the goal moves in short bursts, and clearing the
    // flag sends the idle call once per stop.
    if (isChasingOwner && Time::GameTime() - lastChTime1 > IdleAfter) {
        ViewCall::Send(*this, &Bodyguard::SyncAnimIdle, "SyncAnimIdle", RpcTarget::All);
        isChasingOwner = false;
    }
}

void Bodyguard::StepTowards(Vector3 goal) {
    Transform& transform = GetTransform();
    Vector3 direction = WayTowards(goal) - transform.Position();
    direction.y = 0.0f;
    // A direction this short cannot be normalized or faced reliably.
    if (direction.SqrMagnitude() < 1e-6f) {
        return;
    }
    direction = direction.Normalized();
    transform.SetRotation(Quaternion::LookRotation(direction));
    if (characterController) {
        characterController->SimpleMove(direction * speed);
    }
    // The run call goes out on the first step only; later steps just refresh the time that
    // KeepNear compares with.
    if (!isChasingOwner) {
        ViewCall::Send(*this, &Bodyguard::SyncAnimRun, "SyncAnimRun", RpcTarget::All);
    }
    lastChTime1 = Time::GameTime();
    isChasingOwner = true;
}

Vector3 Bodyguard::WayTowards(Vector3 goal) const {
    const NavMesh* mesh = MapNavMesh::Current();
    if (mesh == nullptr) {
        return goal;
    }
    // Round the walls rather than into them: the first corner of the way not yet reached.
    const Vector3 position = GetTransform().Position();
    const NavPath path = mesh->FindPath(position, goal);
    // Corners within half a unit, such as one at the guard's own feet, are skipped. With no corner
    // left, or no path at all, it heads straight for the goal.
    for (const Vector3 corner : path.corners) {
        if (Flat(position, corner) > CornerReached) {
            return corner;
        }
    }
    return goal;
}

void Bodyguard::CheckAttack() {
    // A guard without health is treated as having no enemy, so an attack under way is stopped when
    // it dies.
    const std::optional<Vector3> enemy =
        myEnemy && health > 0.0f ? std::optional<Vector3>(myEnemy->GetTransform().Position()) : std::nullopt;
    const bool inReach = enemy && Flat(GetTransform().Position(), *enemy) < attackDist;
    // Calls are sent on a change only; isAttacking itself is turned by the handlers StartAttackR
    // and StopAttackR.
    if (inReach && !isAttacking) {
        StartAttack();
    } else if (!inReach && isAttacking) {
        StopAttack();
    }
}

void Bodyguard::StartAttack() {
    ViewCall::Send(*this, &Bodyguard::StartAttackR, "StartAttackR", RpcTarget::All, 0);
}

void Bodyguard::StartAttackR(int) {
    if (animator) {
        animator->SetBool("Attack", true);
    }
    isAttacking = true;
}

void Bodyguard::StopAttack() {
    ViewCall::Send(*this, &Bodyguard::StopAttackR, "StopAttackR", RpcTarget::All);
}

void Bodyguard::StopAttackR() {
    if (animator) {
        animator->SetBool("Attack", false);
    }
    isAttacking = false;
}

void Bodyguard::DamageTarget() {
    if (!myEnemy) {
        return;
    }
    if (hitAudio) {
        hitAudio->Play();
    }
    // The blow counts once, on the owning copy. Reach is tested again because the enemy may have
    // stepped away since the swing began.
    if (!IsMine() || health <= 0.0f ||
        Flat(GetTransform().Position(), myEnemy->GetTransform().Position()) > attackDist) {
        return;
    }
    // A computer-controlled attacker: the attacker id is 0.
    if (IDamageReciver* receiver = myEnemy->GetComponent<IDamageReciver>()) {
        receiver->Damage(damagePerAttack, 0);
    } else if (IDestroyable* target = myEnemy->GetComponent<IDestroyable>()) {
        // Tried only when the first interface is absent, so a target with both is hit once.
        target->ApplyDamage(damagePerAttack, 0);
    }
}

void Bodyguard::ApplyDamage(float val, int fromWhom) {
    if (!IsAmount(val)) {
        Log::Warning(Tag, "'{}' ignores damage {}", Name(), val);
        return;
    }
    using Handler = void (Bodyguard::*)(float, int);
    // DamageRPC is overloaded, and the cast picks the form whose parameters match the arguments
    // sent.
    ViewCall::Send(*this, static_cast<Handler>(&Bodyguard::DamageRPC), "DamageRPC", RpcTarget::All, val,
                   fromWhom);
}

// Healing has no effect on a guard.
void Bodyguard::ApplyHeal(float) {}

void Bodyguard::DamageRPC(float dmg, int fromWhom, const RpcInfo& info) {
    // Only the world (-1) and no player (0) are anyone's to name; any other attacker must be one
    // of the sender's own objects.
    const bool ownAttacker =
        fromWhom == -1 || fromWhom == 0 || Network::Client().ActingOwnerOf(fromWhom) == info.sender;
    // A false attacker id costs only the name; the damage is still passed on.
    DamageRPC(dmg, ownAttacker ? fromWhom : 0);
}

void Bodyguard::DamageRPC(float dmg, int) {
    if (!IsAmount(dmg)) {
        Log::Warning(Tag, "'{}' drops a damage call of {}", Name(), dmg);
        return;
    }
    if (!IsMine() || health <= 0.0f) {
        return;
    }
    // Lowered before sending, so two quick hits of 15 take 100 to 85 and then 70 without waiting
    // for the call. UpdateHP carries the total, not the difference, so a repeated call does no
    // harm.
    health = std::max(health - dmg, 0.0f);
    ViewCall::Send(*this, &Bodyguard::UpdateHP, "UpdateHP", RpcTarget::All, health);
}

void Bodyguard::UpdateHP(float newHP) {
    // Clamping would let NaN through, so it is dropped first.
    if (!std::isfinite(newHP)) {
        Log::Warning(Tag, "'{}' drops health that is not a number", Name());
        return;
    }
    health = std::clamp(newHP, 0.0f, maxHealth);
    // The dead flag is never cleared, so the death clip and the removal start once, however many
    // zero updates arrive.
    if (health > 0.0f || dead) {
        return;
    }
    dead = true;
    if (animator) {
        animator->Play("Die");
    }
    if (IsMine()) {
        StartRoutine(DestroyAfterDeath());
    }
}

Routine Bodyguard::DestroyAfterDeath() {
    // Leaves the death animation three seconds to show before the object goes on every client.
    co_await WaitSeconds{DestroyDelay};
    DestroySelf();
}

void Bodyguard::DestroySelf() {
    if (IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

void Bodyguard::SyncAnimRun() {
    if (animator) {
        animator->Play("Run");
    }
}

void Bodyguard::SyncAnimIdle() {
    if (animator) {
        // Idle is faded in, whereas Run starts at once.
        animator->CrossFadeInFixedTime("Idle", IdleFadeSeconds);
    }
}

} // namespace ruckus
