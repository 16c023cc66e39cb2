#pragma once

#include "platform/core/Lifetime.h"
#include "platform/core/Placement.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <concepts>
#include <memory>
#include <vector>

namespace ruckus {

class Component;
class GameObject;
class Transform;
template <class T>
class Ref;

/// Base of everything that lives in a scene: GameObject and Component. Objects are owned by
/// their engine; game code holds Ref<> to them across frames, never raw pointers.
///
/// The static helpers are here so that components can call them unqualified, as in
/// `Destroy(GetGameObject(), 2.0f)` or `Instantiate(bulletTemplate, muzzle, rotation)`.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    /// Unique for the process run; never reused.
    int InstanceId() const { return instanceId; }

    /// Destroys a GameObject (with its children) or a Component at the end of the frame, or the
    /// first frame end at least delaySeconds of game time later. OnDisable and OnDestroy run
    /// then; references read as null afterwards. A Transform cannot be destroyed on its own.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void Destroy(Object& object, float delaySeconds = 0.0f) { Destroy(&object, delaySeconds); }

    /// Keeps the object's root (and so the whole tree) alive across scene loads.
    static void DontDestroyOnLoad(Object& object);

    /// Copies a template or a scene object with its children, components and field values; the
    /// root copy is named "<name>(Clone)". References between objects of the copied tree point
    /// at the copies. Awake and OnEnable of the copies have run when these return (unless an
    /// ActivationBatch is open). Without a parent the copy keeps the original's world pose.
    static GameObject& Instantiate(const GameObject& original);
    /// Under parent (null: scene root); the copy's local pose is the original's local pose, or
    /// its world pose is kept when worldPositionStays.
    static GameObject& Instantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays = false);
    /// At a world pose, optionally under a parent.
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// Copies the component's whole object and returns the copy of the component.
    template <std::derived_from<Component> T>
    static T& Instantiate(const T& original);
    template <std::derived_from<Component> T>
    static T& Instantiate(const T& original, Transform* parent, bool worldPositionStays = false);
    template <std::derived_from<Component> T>
    static T& Instantiate(const T& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

    /// Components of type T (an interface works too) in the loaded scenes, in scene order:
    /// the active scene's roots, then the objects that survive scene loads, each tree depth first.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

protected:
    Object();
    /// A copy is a new object: it takes a new identity (the reserved one while instantiating).
    Object(const Object& other);
    /// For objects that the engine builds with a reserved identity.
    explicit Object(std::shared_ptr<detail::Lifetime> identity);

private:
    template <class T>
    friend class Ref;

    /// The copy of original inside a copy of its object's tree.
    static Component& InstantiateComponent(const Component& original, const Placement& placement);
    friend class Engine;

    std::shared_ptr<detail::Lifetime> lifetime;
    int instanceId;
};

} // namespace ruckus
