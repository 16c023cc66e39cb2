#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPairs.h"

#include <map>
#include <vector>

namespace ruckus {

class Collider;
class PhysicsWorld;

/// Finds which colliders touch after each physics step and calls the components about it:
/// OnTriggerEnter/Stay/Exit for pairs with a trigger, OnCollisionEnter/Exit for solid contacts
/// of rigid bodies. Pairs are held by collider id and reported in id order; a collider that is
/// destroyed or deactivated (even inside a callback) is simply skipped from then on, and the
/// colliders it touched get their exit at once.
class ContactReporter {
public:
    explicit ContactReporter(PhysicsWorld& world) : world(world) {}

    /// Scans the world after a step and makes the calls.
    void Report();
    /// Ends every pair of a collider that leaves the world: exits go to the other sides only.
    void Forget(Collider& leaving);

private:
    struct ContactData {
        Vector3 point;
        /// Pointing from the pair's second collider towards its first.
        Vector3 normal;
    };

    /// A collider's velocity as it was before the last step (a body's or a controller's).
    static Vector3 VelocityBeforeStep(const Collider& collider);
    std::vector<ContactPairs::Pair> FindTriggerPairs() const;
    std::map<ContactPairs::Pair, ContactData> FindCollisionPairs() const;
    void ReportTriggers(const ContactPairs::Changes& changes);
    void ReportCollisions(const ContactPairs::Changes& changes);

    PhysicsWorld& world;
    ContactPairs triggers;
    ContactPairs collisions;
    std::map<ContactPairs::Pair, ContactData> contactData;
};

} // namespace ruckus
