#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class Collider;
class DamageReciver2;
class GameObject;

/// A trigger volume that hurts this client's own damageable objects every damagePeriod seconds
/// while they stay inside (the first hit comes at once). Other players' objects are hurt by their
/// own clients.
class DamageZome : public ComponentBase<DamageZome> {
public:
    struct TrgTarget {
        /// Time since the scene was loaded at the last hit.
        float lastDmgTime = -10.0f;
        Ref<DamageReciver2> damageReciver;
    };

    float damagePeriod = 1.0f;
    float damageVal = 0.0f;
    /// An object that entered twice without leaving is listed twice.
    std::vector<TrgTarget> targets;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// The damage receiver of a locally owned object, or none.
    static DamageReciver2* OwnReceiver(const GameObject& object);
    void RemoveGoneTargets();
};

} // namespace ruckus
