/*
 * Turns the contacts Bullet holds after a step into enter, stay and exit calls on components.
 * Report gathers the pairs that touch now, solid ones from Bullet's manifolds and trigger ones
 * from overlap queries, and lets two ContactPairs lists work out what changed before it calls out.
 * Forget deals with a collider that leaves the world and tells its former partners. Callbacks can
 * take colliders out too, so pairs carry ids, which are looked up again before use.
 */
#include "platform/physics/ContactReporter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <functional>

namespace ruckus {

namespace {

using ContactHook = std::function<void(Component&)>;

/// Calls hook on every component of the receiver's object and of its body's object, while
/// stillValid holds (a callback may take either collider out of the world).
void CallSide(const Collider& receiver, const std::function<bool()>& stillValid, const ContactHook& hook) {
    const GameObject* objects[] = {&receiver.GetGameObject(), nullptr};
    // The second slot stays null when the body sits on the receiver's own object, so its
    // components are not called twice.
    if (const Rigidbody* body = receiver.AttachedRigidbody();
        body != nullptr && &body->GetGameObject() != objects[0]) {
        objects[1] = &body->GetGameObject();
    }
    for (const GameObject* object : objects) {
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        for (Component* component : object->GetComponents<Component>()) {
            if (!stillValid()) {
                return;
            }
            hook(*component);
        }
    }
}

} // namespace

// A controller gives its own velocity. A collider with a body gives the one saved before the step,
// since the solver may have changed the current one by the time contacts are reported; without a
// body it counts as still.
Vector3 ContactReporter::VelocityBeforeStep(const Collider& collider) {
    if (const auto* controller = dynamic_cast<const CharacterController*>(&collider)) {
        return controller->Velocity();
    }
    const Rigidbody* body = collider.AttachedRigidbody();
    return body != nullptr ? body->velocityBeforeStep : Vector3::Zero;
}

void ContactReporter::Report() {
    std::map<ContactPairs::Pair, ContactData> touching = FindCollisionPairs();
    std::vector<ContactPairs::Pair> collisionPairs;
    collisionPairs.reserve(touching.size());
    for (const auto& [pair, data] : touching) {
        collisionPairs.push_back(pair);
    }
    // Both lists and contactData are brought up to date before the first callback, so a Forget set
    // off by a callback works on this step's pairs.
    const ContactPairs::Changes collisionChanges = collisions.Update(std::move(collisionPairs));
    contactData = std::move(touching);
    const ContactPairs::Changes triggerChanges = triggers.Update(FindTriggerPairs());
    ReportTriggers(triggerChanges);
    ReportCollisions(collisionChanges);
}

// Must run while the leaving collider still has its attached body, which is read here. Just the
// other side is told; the leaving collider's own components get no exit call from here.
void ContactReporter::Forget(Collider& leaving) {
    const int id = leaving.InstanceId();
    // Remove takes the pairs out of the list before a hook runs and returns copies, so a hook that
    // takes another collider out neither disturbs this loop nor gets the same pair reported again.
    for (const ContactPairs::Pair& pair : triggers.Remove(id)) {
        const int otherId = pair.Other(id);
        if (Collider* other = world.FindCollider(otherId)) {
            CallSide(
                *other, [this, otherId] { return world.FindCollider(otherId) != nullptr; },
                [&leaving](Component& component) { component.OnTriggerExit(leaving); });
        }
    }
    for (const ContactPairs::Pair& pair : collisions.Remove(id)) {
        contactData.erase(pair);
        const int otherId = pair.Other(id);
        if (Collider* other = world.FindCollider(otherId)) {
            const Collision collision{&leaving,
                                      leaving.AttachedRigidbody(),
                                      VelocityBeforeStep(leaving) - VelocityBeforeStep(*other),
                                      {},
                                      {}};
            CallSide(
                *other, [this, otherId] { return world.FindCollider(otherId) != nullptr; },
                [&collision](Component& component) { component.OnCollisionExit(collision); });
        }
    }
}

std::vector<ContactPairs::Pair> ContactReporter::FindTriggerPairs() const {
    std::vector<ContactPairs::Pair> found;
    for (Collider* trigger : world.Triggers()) {
        const PhysicsQuery::Accept accept = [this, trigger](const Collider& other) {
            const Rigidbody* body = trigger->AttachedRigidbody();
            // Leaves out the trigger itself and the colliders of its own body. Without the null
            // test, a trigger with no body would ignore other colliders that have none, such as
            // static scenery.
            return &other != trigger && (body == nullptr || other.AttachedRigidbody() != body) &&
                   world.MayTouch(*trigger, other);
        };
        for (const Collider* other : PhysicsQuery::Overlapping(world, *trigger->OwnObject(), accept)) {
            // Two overlapping triggers can find each other, so ids 7 and 4 give {4, 7} twice;
            // Update drops the double.
            found.push_back(ContactPairs::Pair::Of(trigger->InstanceId(), other->InstanceId()));
        }
    }
    return found;
}

std::map<ContactPairs::Pair, ContactReporter::ContactData> ContactReporter::FindCollisionPairs() const {
    std::map<ContactPairs::Pair, ContactData> found;
    btDispatcher& dispatcher = *world.Dynamics().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // One manifold can cover a body's whole compound, so the colliders are looked up for
            // each point, by the index of the part that was hit.
            Collider* colliderA = PhysicsWorld::ColliderOf(a, point.m_index0);
            Collider* colliderB = PhysicsWorld::ColliderOf(b, point.m_index1);
            if (colliderA == nullptr || colliderB == nullptr) {
                continue;
            }
            // With A as id 9 and B as id 4, the pair is {4, 9} and the normal is flipped to point
            // from 9 towards 4.
            const auto pair = ContactPairs::Pair::Of(colliderA->InstanceId(), colliderB->InstanceId());
            // Bullet's normal points from B towards A; the stored one from second towards first.
            const btVector3 normal =
                pair.first == colliderA->InstanceId() ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            // Keeps the first point found for a pair; later points do not replace it.
            found.try_emplace(pair, ContactData{FromBullet(point.getPositionWorldOnB()), FromBullet(normal)});
        }
    }
    return found;
}

void ContactReporter::ReportTriggers(const ContactPairs::Changes& changes) {
    const auto report = [this](const std::vector<ContactPairs::Pair>& pairs,
                               void (Component::*hook)(Collider&)) {
        for (const ContactPairs::Pair& pair : pairs) {
            const auto bothInWorld = [this, pair] {
                return world.FindCollider(pair.first) != nullptr &&
                       world.FindCollider(pair.second) != nullptr;
            };
            for (const auto& [receiverId, otherId] :
                 {std::pair{pair.first, pair.second}, {pair.second, pair.first}}) {
                // The hooks of the first side may have taken either collider out, and the lookups
                // below would then give null.
                if (!bothInWorld()) {
                    break;
                }
                Collider& other = *world.FindCollider(otherId);
                CallSide(*world.FindCollider(receiverId), bothInWorld,
                         [&other, hook](Component& component) { (component.*hook)(other); });
            }
        }
    };
    report(changes.entered, &Component::OnTriggerEnter);
    report(changes.stayed, &Component::OnTriggerStay);
    report(changes.exited, &Component::OnTriggerExit);
}

void ContactReporter::ReportCollisions(const ContactPairs::Changes& changes) {
    const auto report = [this](const std::vector<ContactPairs::Pair>& pairs, bool entering) {
        for (const ContactPairs::Pair& pair : pairs) {
            const auto bothInWorld = [this, pair] {
                return world.FindCollider(pair.first) != nullptr &&
                       world.FindCollider(pair.second) != nullptr;
            };
            // contactData holds the pairs touching now, so an exited pair is not found and its
            // point and normal stay zero.
            const auto data = contactData.find(pair);
            for (const auto& [receiverId, otherId] :
                 {std::pair{pair.first, pair.second}, {pair.second, pair.first}}) {
                if (!bothInWorld()) {
                    break;
                }
                Collider& receiver = *world.FindCollider(receiverId);
                Collider& other = *world.FindCollider(otherId);
                // Each side gets its own view: a ball falling at (0, -5, 0) onto a still floor
                // gives the floor (0, -5, 0) and the ball (0, 5, 0).
                Collision collision{&other,
                                    other.AttachedRigidbody(),
                                    VelocityBeforeStep(other) - VelocityBeforeStep(receiver),
                                    {},
                                    {}};
                if (entering && data != contactData.end()) {
                    collision.point = data->second.point;
                    collision.normal = receiverId == pair.first ? data->second.normal : -data->second.normal;
                }
                CallSide(receiver, bothInWorld, [&collision, entering](Component& component) {
                    if (entering) {
                        component.OnCollisionEnter(collision);
                    } else {
                        component.OnCollisionExit(collision);
                    }
                });
            }
        }
    };
    report(changes.entered, true);
    report(changes.exited, false);
}

} // namespace ruckus
