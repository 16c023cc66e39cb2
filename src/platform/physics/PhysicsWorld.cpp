/*
 * Drives one Bullet world in step with the scene. Components register themselves here and are kept
 * as plain pointers in two lists sorted by instance id, which lookups, inserts and passes all rely
 * on. A step pushes changed layers and transforms into Bullet, simulates, writes the moved poses
 * back, syncs again and then reports contacts. Bullet asks the pair filter when a pair forms, not
 * while it lasts, so a change to layers or ignored pairs takes effect only after the objects
 * concerned are refiltered.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace ruckus {

namespace {

/// Decides which pairs of objects the simulation looks at. Triggers are left out (their overlaps
/// are tested on their own after each step), and so are pairs that cannot move each other.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto& a = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (!a.hasContactResponse() || !b.hasContactResponse()) {
            return false;
        }
        if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) {
            return false;
        }
        return world.MayTouch(a, b);
    }

private:
    // Only stored while the world is still being constructed; it is first used when objects are
    // added.
    const PhysicsWorld& world;
};

const GameObject* OwnerObject(const btCollisionObject& object) {
    if (object.getUserIndex() == PhysicsWorld::ColliderObjectTag) {
        return &static_cast<const Collider*>(object.getUserPointer())->GetGameObject();
    }
    if (const Rigidbody* body = PhysicsWorld::BodyOf(object)) {
        return &body->GetGameObject();
    }
    // Objects with neither tag have no owner, and MayTouch refuses every pair that includes one.
    return nullptr;
}

/// The colliders an object stands for: one, or a body's parts.
template <class F>
bool AllParts(const btCollisionObject& object, F&& test) {
    if (object.getUserIndex() == PhysicsWorld::ColliderObjectTag) {
        return test(*static_cast<const Collider*>(object.getUserPointer()));
    }
    if (const Rigidbody* body = PhysicsWorld::BodyOf(object)) {
        for (const Collider* part : body->Parts()) {
            if (!test(*part)) {
                return false;
            }
        }
    }
    // A body without parts passes, because no test failed.
    return true;
}

// Finds the first entry whose id is not below instanceId. That can be the end or another entry, so
// callers must check what they got. The list has to be sorted by id.
template <class T>
auto ById(const std::vector<T*>& list, int instanceId) {
    return std::lower_bound(list.begin(), list.end(), instanceId,
                            [](const T* entry, int id) { return entry->InstanceId() < id; });
}

// Keeps the order and ignores a second insert of the same entry. With ids 3 and 7 in the list, 5
// goes in front of 7.
template <class T>
void Insert(std::vector<T*>& list, T& entry) {
    const auto at = ById(list, entry.InstanceId());
    if (at == list.end() || *at != &entry) {
        list.insert(at, &entry);
    }
}

template <class T>
void Erase(std::vector<T*>& list, const T& entry) {
    const auto at = ById(list, entry.InstanceId());
    if (at != list.end() && *at == &entry) {
        list.erase(at);
    }
}

/// Whether a collider's own object moves with the body that is the other object.
bool ReportsTo(const btCollisionObject& object, const btCollisionObject& body) {
    return object.getUserIndex() == PhysicsWorld::ColliderObjectTag &&
           PhysicsWorld::BodyOf(body) != nullptr &&
           static_cast<const Collider*>(object.getUserPointer())->AttachedRigidbody() ==
               PhysicsWorld::BodyOf(body);
}

} // namespace

// Members are built in the order the header declares them and destroyed in reverse. The dynamics
// world holds raw pointers to the dispatcher, broadphase, solver and filter, so these must stay
// declared before it to outlive it.
PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter(std::make_unique<PairFilter>(*this)),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get())),
      contacts(std::make_unique<ContactReporter>(*this)) {
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    dynamics->setGravity(ToBullet(gravity));
    // Objects that move are refreshed when they move (MoveObject, the simulation itself).
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Scene objects go before the engine's locals, so this only guards against a world torn down
    // under live colliders: they are taken out quietly.
    while (!colliders.empty()) {
        Collider& collider = *colliders.back();
        colliders.pop_back();
        collider.DetachShape();
        collider.world = nullptr;
    }
    while (!bodies.empty()) {
        Rigidbody& body = *bodies.back();
        bodies.pop_back();
        RemoveObject(*body.body);
        // With world null, the body's destructor no longer tries to remove itself from this world.
        body.world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    PhysicsWorld& world = engine.Local<PhysicsWorld>();
    // A null engine marks the first call, so the phase hook is added only once. The hook reads the
    // clock at every step, which lets a changed fixed step count from the next one.
    if (world.engine == nullptr) {
        world.engine = &engine;
        world.physicsHook = engine.AddPhaseHook(
            FramePhase::Physics, [&world] { world.Step(world.engine->Clock().fixedDeltaTime); });
    }
    return world;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(Engine::Current());
}

float PhysicsWorld::FixedDeltaTime() const {
    return engine != nullptr ? engine->Clock().fixedDeltaTime : 0.02f;
}

void PhysicsWorld::SetGravity(Vector3 value) {
    if (!value.IsFinite()) {
        Log::Warning("physics", "gravity ({}, {}, {}) refused", value.x, value.y, value.z);
        return;
    }
    // Stored before the loop below, because ApplyMassAndFlags reads it back through Gravity().
    gravity = value;
    dynamics->setGravity(ToBullet(gravity));
    // Bullet skips sleeping bodies here; every body takes the new gravity.
    for (Rigidbody* body : bodies) {
        body->ApplyMassAndFlags();
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    layers.Set(a, b, collide);
    RefilterAll();
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const auto pair = ContactPairs::Pair::Of(a.InstanceId(), b.InstanceId());
    if (ignore) {
        ignoredPairs.insert(pair);
    } else {
        ignoredPairs.erase(pair);
    }
    for (const Collider* collider : {&a, &b}) {
        // A part has no object of its own to refilter, so its body stands in for it. A collider
        // with neither needs nothing now: the filter consults the stored pair when its object is
        // added.
        if (collider->partOfBody) {
            Refilter(*collider->attached->body);
        } else if (collider->ownObject != nullptr) {
            Refilter(*collider->ownObject);
        }
    }
}

bool PhysicsWorld::MayTouch(const Collider& a, const Collider& b) const {
    return layers.Collide(a.GetGameObject().Layer(), b.GetGameObject().Layer()) &&
           !ignoredPairs.contains(ContactPairs::Pair::Of(a.InstanceId(), b.InstanceId()));
}

bool PhysicsWorld::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    // A collider that has its own object but is attached to a body must not collide with that
    // body.
    if (ReportsTo(a, b) || ReportsTo(b, a)) {
        return false;
    }
    const GameObject* ownerA = OwnerObject(a);
    const GameObject* ownerB = OwnerObject(b);
    if (ownerA == nullptr || ownerB == nullptr || !layers.Collide(ownerA->Layer(), ownerB->Layer())) {
        return false;
    }
    // One object tree never pushes itself: a driver's hit boxes ride in its vehicle.
    if (&ownerA->GetTransform().Root() == &ownerB->GetTransform().Root()) {
        return false;
    }
    // Spares the part-by-part search in the usual case of no ignored pairs.
    if (ignoredPairs.empty()) {
        return true;
    }
    // One ignored pair of parts refuses the whole pair of objects. If a body has parts 4 and 5 and
    // the pair 5 and 9 is ignored, part 4 does not touch collider 9 either.
    return AllParts(a, [&](const Collider& partA) {
        return AllParts(b, [&](const Collider& partB) {
            return !ignoredPairs.contains(ContactPairs::Pair::Of(partA.InstanceId(), partB.InstanceId()));
        });
    });
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : bodies) {
        body->SyncFromTransform();
    }
    for (Collider* collider : colliders) {
        collider->SyncFromTransform();
    }
}

void PhysicsWorld::SyncLayers() {
    for (Rigidbody* body : bodies) {
        body->SyncLayer();
    }
    for (Collider* collider : colliders) {
        collider->SyncLayer();
    }
}

void PhysicsWorld::Step(float deltaTime) {
    // Refuses a step started from within a step, and a zero, negative or NaN time, which all fail
    // the comparison.
    if (stepping || !(deltaTime > 0.0f)) {
        return;
    }
    stepping = true;
    SyncLayers();
    SyncTransforms();
    // Taken after the sync and before the simulation, since resolving contacts changes the
    // velocities.
    for (Rigidbody* body : bodies) {
        body->velocityBeforeStep = body->Velocity();
    }
    // No substeps: exactly one step of the fixed length the engine gives.
    dynamics->stepSimulation(deltaTime, 0, deltaTime);
    WriteBackBodies();
    // Colliders follow the bodies that WriteBackBodies just moved. A body whose transform has not
    // changed since its write-back is skipped, because it stored the new version there.
    SyncTransforms();
    stepping = false;
    contacts->Report();
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* body : bodies) {
        body->WriteBack();
    }
}

Collider* PhysicsWorld::FindCollider(int instanceId) const {
    const auto found = ById(colliders, instanceId);
    // The search lands on the next higher id when the wanted one is absent: asking for 5 among 3
    // and 7 finds 7, and the id check turns that into null.
    return found != colliders.end() && (*found)->InstanceId() == instanceId ? *found : nullptr;
}

std::vector<Collider*> PhysicsWorld::Triggers() const {
    std::vector<Collider*> found;
    for (Collider* collider : colliders) {
        if (collider->IsTrigger() && collider->ownObject != nullptr) {
            found.push_back(collider);
        }
    }
    return found;
}

// Returns a list of its own, so Rigidbody::OnDisable can reattach colliders while walking it,
// whatever that does to the world's list.
std::vector<Collider*> PhysicsWorld::CollidersAttachedTo(const Rigidbody& body) const {
    std::vector<Collider*> found;
    for (Collider* collider : colliders) {
        if (collider->AttachedRigidbody() == &body) {
            found.push_back(collider);
        }
    }
    return found;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
    switch (object.getUserIndex()) {
    case ColliderObjectTag:
        return static_cast<Collider*>(object.getUserPointer());
    case BodyObjectTag:
        // A body is one Bullet object for several colliders, so the child index picks the part.
        // The result can be null when the index does not settle which part is meant.
        return static_cast<Rigidbody*>(object.getUserPointer())->PartAt(childIndex);
    default:
        return nullptr;
    }
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == BodyObjectTag ? static_cast<Rigidbody*>(object.getUserPointer())
                                                  : nullptr;
}

// Rigid bodies need their own call: added as a plain collision object, a body would collide but
// the simulation would not move it.
void PhysicsWorld::AddObject(btCollisionObject& object) {
    if (auto* body = btRigidBody::upcast(&object)) {
        dynamics->addRigidBody(body);
    } else {
        dynamics->addCollisionObject(&object);
    }
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
    if (auto* body = btRigidBody::upcast(&object)) {
        dynamics->removeRigidBody(body);
    } else {
        dynamics->removeCollisionObject(&object);
    }
}

void PhysicsWorld::MoveObject(btCollisionObject& object, Vector3 position, Quaternion rotation) {
    object.setWorldTransform(ToBullet(position, rotation));
    // The new pose alone would leave the old bounds in the broadphase, since the constructor
    // turned off Bullet's refresh of all bounds in each step.
    dynamics->updateSingleAabb(&object);
}

// Removal drops the object's overlapping pairs together with their cached contact points, so
// contacts that are still allowed are built up afresh.
void PhysicsWorld::Refilter(btCollisionObject& object) {
    RemoveObject(object);
    AddObject(object);
}

void PhysicsWorld::RefilterAll() {
    for (Rigidbody* body : bodies) {
        Refilter(*body->body);
    }
    // Parts were covered with their bodies above, which leaves the colliders that have an object
    // of their own.
    for (Collider* collider : colliders) {
        if (collider->ownObject != nullptr) {
            Refilter(*collider->ownObject);
        }
    }
}

void PhysicsWorld::Register(Collider& collider) {
    Insert(colliders, collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    // Taken out of the list first, so FindCollider no longer returns this collider while its exits
    // are reported.
    Erase(colliders, collider);
    contacts->Forget(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    Insert(bodies, body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    Erase(bodies, body);
}

} // namespace ruckus
