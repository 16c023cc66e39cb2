#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ruckus {

class Engine;
class Scene;

/// A scene object: a name, a tag, a layer, an active flag, a Transform and components. Created
/// in the current engine's active scene with Create, copied from a template with Instantiate,
/// destroyed with Destroy. Templates (CreateTemplate) are live objects outside every scene:
/// never active, never updated, readable and writable, and copied by Instantiate.
class GameObject final : public Object {
public:
    /// An empty object at the root of the current engine's active scene.
    static GameObject& Create(std::string name = "GameObject");
    /// An empty template object in the current engine (children parented under it are part of it).
    static GameObject& CreateTemplate(std::string name);

    /// The first object active in the hierarchy with this name, in scene order; null if none.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag; null if none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// 0..31.
    int Layer() const { return layer; }
    /// Values outside 0..31 are refused with a log line.
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and all its parents (never for templates).
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    bool IsTemplate() const { return isTemplate; }

    Transform& GetTransform() const { return *transform; }
    Engine& GetEngine() const { return *engine; }
    /// The scene this object's tree lives in; null for templates.
    Scene* GetScene() const { return scene; }

    /// Adds a component (constructed from args). On an object active in the hierarchy its Awake
    /// and OnEnable run before this returns.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args);
    /// The first component that is a T (T may be an interface); null if none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and below, in hierarchy order (depth first, children in order).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Searches this object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t ComponentCount() const { return components.size(); }

    /// Visits this object and its descendants depth first (children in order) while visit returns
    /// true; inactive objects and their trees are skipped unless includeInactive.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const;

private:
    friend class Engine;
    friend class Transform;

    GameObject(Engine& engine, std::string name, bool isTemplate, std::shared_ptr<detail::Lifetime> identity,
               std::unique_ptr<Transform> ownTransform);
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes ActiveInHierarchy, the scene and the template flag of this tree from the parent.
    void InheritFromParent();

    Engine* engine;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isTemplate = false;
    bool dead = false;
    Scene* scene = nullptr;
    size_t storageIndex = 0;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <std::derived_from<Component> T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its one Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform;
    } else {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->dead) {
                return match;
            }
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->dead) {
            found.push_back(match);
        }
    }
    return found;
}

template <class F>
bool GameObject::VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy) {
        return true;
    }
    if (!visit(const_cast<GameObject&>(*this))) {
        return false;
    }
    for (const Transform* child : transform->children) {
        if (!child->GetGameObject().VisitTree(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&found](GameObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&found](GameObject& object) {
        for (T* match : object.GetComponents<T>()) {
            found.push_back(match);
        }
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform; at != nullptr; at = at->Parent()) {
        const GameObject& object = at->GetGameObject();
        if (!includeInactive && !object.activeInHierarchy) {
            continue;
        }
        if (T* match = object.GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

namespace detail {

/// The roots of the current engine's loaded scenes in scene order.
std::vector<GameObject*> LoadedRoots();

} // namespace detail

template <std::derived_from<Component> T>
T& Object::Instantiate(const T& original) {
    return static_cast<T&>(InstantiateComponent(original, Placement{}));
}

template <std::derived_from<Component> T>
T& Object::Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
    return static_cast<T&>(
        InstantiateComponent(original, Placement{parent, worldPositionStays, std::nullopt}));
}

template <std::derived_from<Component> T>
T& Object::Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return static_cast<T&>(
        InstantiateComponent(original, Placement{parent, false, Pose{position, rotation}}));
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (const GameObject* root : detail::LoadedRoots()) {
        for (T* match : root->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (const GameObject* root : detail::LoadedRoots()) {
        if (T* match = root->GetComponentInChildren<T>(includeInactive)) {
            return match;
        }
    }
    return nullptr;
}

} // namespace ruckus
