#pragma once

#include "platform/core/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/LayerCollisionMatrix.h"

#include <memory>
#include <set>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace ruckus {

class Collider;
class ContactReporter;
class Engine;
class Rigidbody;

/// The physics of one engine: a Bullet dynamics world, the colliders and bodies in it, gravity,
/// the layer collision matrix and the ignored collider pairs. It steps once per fixed step of its
/// engine, right after FixedUpdate, and then reports triggers and collisions. Everything runs on
/// game time with a fixed step and a stable order (by instance id), so the same inputs give the
/// same results.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of engine, stepping in its physics phase from the first call on.
    static PhysicsWorld& Of(Engine& engine);
    /// The world of Engine::Current().
    static PhysicsWorld& Current();

    Vector3 Gravity() const { return gravity; }
    void SetGravity(Vector3 value);
    /// Whether queries that say QueryTriggers::UseGlobal hit triggers (they do by default).
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

    const LayerCollisionMatrix& Layers() const { return layers; }
    void SetLayerCollision(int a, int b, bool collide);
    /// Stops (or restarts) contacts, trigger reports and character blocking between two colliders.
    /// For colliders that are parts of one body it applies to the whole body.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    /// Whether the layer matrix and the ignored pairs let these two touch.
    bool MayTouch(const Collider& a, const Collider& b) const;
    /// The same for two objects of the world (bodies count with their object's layer and parts).
    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const;

    /// Brings every collider and body in line with its transform. Steps, queries and character
    /// moves do this themselves.
    void SyncTransforms();
    /// One simulation step of deltaTime seconds with its trigger and collision reports. The
    /// engine calls it in every fixed step.
    void Step(float deltaTime);
    /// The engine's fixed step (0.02 s until the world is hooked into an engine).
    float FixedDeltaTime() const;

    /// The collider with this instance id while it is in the world, else null.
    Collider* FindCollider(int instanceId) const;
    /// The trigger colliders in the world, in id order.
    std::vector<Collider*> Triggers() const;
    /// The colliders in the world that report to body or are parts of it, in id order.
    std::vector<Collider*> CollidersAttachedTo(const Rigidbody& body) const;

    /// What the user index of a Bullet object says its user pointer is.
    static constexpr int ColliderObjectTag = 1;
    static constexpr int BodyObjectTag = 2;

    /// The collider a Bullet object (and child of a compound, or -1) stands for.
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject& object);

    // For the physics components: membership and Bullet access.
    btDiscreteDynamicsWorld& Dynamics() const { return *dynamics; }
    void AddObject(btCollisionObject& object);
    void RemoveObject(btCollisionObject& object);
    /// Places an object of its own collider and refreshes its bounds in the broadphase.
    void MoveObject(btCollisionObject& object, Vector3 position, Quaternion rotation);
    /// Takes an object out and puts it back, so that the pair filter sees changed rules.
    void Refilter(btCollisionObject& object);
    void Register(Collider& collider);
    /// Reports the exits of the collider's touching pairs to the other sides, then forgets it.
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    void RefilterAll();
    void SyncLayers();
    void WriteBackBodies();

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<ContactReporter> contacts;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    LayerCollisionMatrix layers;
    std::set<ContactPairs::Pair> ignoredPairs;

    // By instance id, the order every pass over them keeps.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    bool stepping = false;

    Engine* engine = nullptr;
    Subscription physicsHook;
};

} // namespace ruckus
