#pragma once

#include "character/IDamageReciver.h"
#include "character/IDestroyable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshAgent.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ruckus {

class CharacterMotor;

/// A hostile creature, owned by the client that spawned it (the master client for the room's):
/// it takes the nearest living character as its target, walks to it on the map's navigation mesh,
/// attacks when close and dies when its health is used up. Zombies are bots (InvZombie).
///
/// Every decision is taken on the owning client; the others follow through its calls and the
/// pose stream of its template. A hit is applied by the client whose shot landed, which sends
/// the new health to all.
class BotController : public ComponentBase<BotController>, public IDestroyable, public IDamageReciver {
public:
    // ---- Set on the template ----

    /// May be absent.
    Ref<Animator> animator;
    /// May be absent; enabled only on the owning client.
    Ref<NavMeshAgent> agent;
    float damagePerAttack = 10.0f;
    /// Metres.
    float attackDist = 1.6f;
    /// Starting health.
    float hp = 40.0f;
    Ref<AudioSource> myVoiceAudio;
    Ref<AudioSource> hitAudio;
    std::shared_ptr<const AudioClip> dieSound;
    int attackTypesCount = 1;
    /// Seconds between two choices of target.
    float UpdateTargetPeriod = 2.0f;
    /// Seconds from the death until the owner removes the bot.
    float destroyingDuration = 2.5f;

    // ---- State ----

    Ref<CharacterMotor> targetPlayer;
    /// Not used.
    Vector3 targetPoint;
    bool isAttacking = false;

    /// On every client, once, when the bot's health reaches 0.
    Event<BotController&> Died;

    /// The living bots of the current engine, in the order they were made.
    static const std::vector<BotController*>& All();

    float Health() const { return health; }
    bool IsAlive() const { return health > 0.0f; }
    /// Whether this client takes the bot's decisions.
    bool IsMine() const;
    /// Brings template values within their rules (a start health of at least 1, ...).
    void OnValidate();

    // IDestroyable: a hit from this client, which then tells everyone the new health.
    void ApplyDamage(float val, int fromWhom) override;
    /// Healing does nothing.
    void ApplyHeal(float val) override;

    // Operations in their slot order; InvZombie overrides the first three.
    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void CheckAttack();
    // IDamageReciver: what projectiles and strikes call.
    void Damage(float val, int fromWhom) override;
    void Heal(float val) override;
    virtual void DestroySelf();
    virtual void UpdateTarget();
    virtual void UpdateTargetR();
    /// On every client when the master client changes.
    virtual void OnMasterClientSwitched();
    virtual void StartAttack();
    virtual void StartAttackR(int attackIndex);
    virtual void StopAttack();
    virtual void StopAttackR();
    /// The attack animation's hit moment, on every client; the owner's copy deals the damage.
    virtual void DamageTarget();

    /// Remote call: the bot's new health; at 0 it dies, once.
    void UpdateHP(float newHP);

    void OnDestroy() override;

    /// Registers a bot type for content with every field of this class and the animation's
    /// DamageTarget, plus its own fields: `ContentType<InvZombie>("InvZombie", Field(...))`.
    template <class T, class... F>
    static ComponentType<T> ContentType(std::string_view name, F... fields);

protected:
    /// The target's position, or none without one.
    bool TargetPosition(Vector3& position) const;

private:
    void StartTargeting();
    void StopTargeting();
    void Die();
    Routine DestroyAfterDeath();
    void EnableAgentOnOwner();

    float health = 0.0f;
    float maxHealth = 0.0f;
    bool dead = false;
    bool destroyScheduled = false;
    Subscription masterSwitched;
};

template <class T, class... F>
ComponentType<T> BotController::ContentType(std::string_view name, F... fields) {
    using B = BotController;
    return ComponentType<T>{name,
                            {Field("animator", &B::animator), Field("agent", &B::agent),
                             Field("damagePerAttack", &B::damagePerAttack),
                             Field("attackDist", &B::attackDist), Field("hp", &B::hp),
                             Field("myVoiceAudio", &B::myVoiceAudio), Field("hitAudio", &B::hitAudio),
                             Field("dieSound", &B::dieSound), Field("attackTypesCount", &B::attackTypesCount),
                             Field("UpdateTargetPeriod", &B::UpdateTargetPeriod),
                             Field("destroyingDuration", &B::destroyingDuration), FieldOf<T>(fields)...},
                            {Method("DamageTarget", &B::DamageTarget)}};
}

} // namespace ruckus
