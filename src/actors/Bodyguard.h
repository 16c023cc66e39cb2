#pragma once

#include "character/IDestroyable.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <vector>

namespace ruckus {

class Animator;
class AudioSource;
class CharacterController;
class CharacterMotor;
class NetView;
struct RpcInfo;

/// A guard the player buys in the shop and calls during a match: it follows its owner, goes for
/// whoever hurts the owner nearby and strikes them, and dies like a bot. It belongs to the client
/// whose player called it; that client moves it and deals its blows, the others follow its calls
/// and the pose stream of its template.
class Bodyguard : public ComponentBase<Bodyguard>, public IDestroyable {
public:
    /// Whoever hurts the owner within this distance becomes the guard's enemy.
    static constexpr float EnemyRadius = 15.0f;
    /// Seconds from the guard's death until its owner removes it.
    static constexpr float DestroyDelay = 3.0f;

    // ---- Set on the template ----

    float hp = 100.0f;
    float damagePerAttack = 15.0f;
    float attackDist = 1.8f;
    Ref<AudioSource> hitAudio;
    /// It stays this near its owner.
    float minDistToOwner = 2.1f;
    /// Walking speed, units per second.
    float speed = 8.0f;

    // ---- State ----

    /// The character that called it; known on the owning client.
    Ref<CharacterMotor> myOwner;
    /// The network identity of the current enemy.
    Ref<NetView> myEnemy;
    Ref<Animator> animator;
    Ref<CharacterController> characterController;
    bool isAttacking = false;
    bool isChasingOwner = false;
    /// Game time of the last step towards the owner.
    float lastChTime1 = 0.0f;

    float Health() const { return health; }
    bool IsMine() const;
    void OnValidate();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // IDestroyable: a hit on this client goes to the owner, which lowers the health.
    void ApplyDamage(float val, int fromWhom) override;
    void ApplyHeal(float val) override;

    // Operations in their slot order.
    void LateUpdate() override;
    virtual void CheckAttack();
    virtual void StartAttack();
    virtual void StartAttackR(int attackIndex);
    virtual void StopAttack();
    virtual void StopAttackR();
    /// The attack animation's blow, on every client; the owner's copy deals the damage.
    virtual void DamageTarget();
    virtual void DestroySelf();

    // Remote calls.
    void SyncAnimRun();
    void SyncAnimIdle();
    void DamageRPC(float dmg, int fromWhom);
    /// As received: an attacker id that names no view of the sender counts as no player (0).
    void DamageRPC(float dmg, int fromWhom, const RpcInfo& info);
    void UpdateHP(float newHP);

private:
    void FindOwner();
    void OnOwnerDamaged(int fromWhom);
    /// The enemy's position, while it is alive and near the owner; none otherwise.
    std::optional<Vector3> EnemyNearOwner() const;
    void KeepNear();
    void StepTowards(Vector3 goal);
    /// The next corner of the way over the navigation mesh; the goal itself without a mesh.
    Vector3 WayTowards(Vector3 goal) const;
    Routine DestroyAfterDeath();

    float health = 0.0f;
    float maxHealth = 0.0f;
    bool dead = false;
    Subscription ownerDamaged;
};

} // namespace ruckus
