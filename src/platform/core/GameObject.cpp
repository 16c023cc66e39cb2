/*
 * Keeps each object's flags, layer and components, and searches the loaded scenes by name or tag.
 * Engine does the storing and the activation callbacks: the factories, SetActive and Attach update
 * state here and then hand over to it. InheritFromParent keeps the cached flags of a tree in line
 * with its parent.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ruckus {

// The Transform is always component 0. Cloning skips that index, and the destructor, which pops
// from the back, frees it last.
GameObject::GameObject(Engine& engine, std::string name, bool isTemplate,
                       std::shared_ptr<detail::Lifetime> identity, std::unique_ptr<Transform> ownTransform)
    : Object(std::move(identity)), engine(&engine), name(std::move(name)), isTemplate(isTemplate) {
    transform = ownTransform.get();
    transform->owner = this;
    components.push_back(std::move(ownTransform));
}

GameObject::~GameObject() {
    // Later components may refer to earlier ones (and all to the Transform) while they go.
    while (!components.empty()) {
        components.pop_back();
    }
}

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().CreateObject(std::move(name), false);
}

GameObject& GameObject::CreateTemplate(std::string name) {
    return Engine::Current().CreateObject(std::move(name), true);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    for (const GameObject* root : detail::LoadedRoots()) {
        root->VisitTree(false, [&](GameObject& object) {
            // Returning false ends the walk of this tree only; the outer loop needs its own check
            // to stop at the first match.
            found = object.name == name ? &object : nullptr;
            return found == nullptr;
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const std::vector<GameObject*> tagged = FindGameObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const GameObject* root : detail::LoadedRoots()) {
        root->VisitTree(false, [&](GameObject& object) {
            if (object.CompareTag(tag)) {
                found.push_back(&object);
            }
            return true;
        });
    }
    return found;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("core", "'{}': layer {} is outside 0..31 and was not set", name, value);
        return;
    }
    layer = value;
}

// Inactive descendants are included. A value out of range is refused by each object in turn, so a
// tree of three logs three lines.
void GameObject::SetLayerRecursively(int value) {
    VisitTree(true, [value](GameObject& object) {
        object.SetLayer(value);
        return true;
    });
}

void GameObject::SetActive(bool value) {
    // A dead object only stores the flag; nothing is activated again.
    if (activeSelf == value || dead) {
        activeSelf = value;
        return;
    }
    activeSelf = value;
    // The whole tree's flags are updated before SyncActivation, so callbacks do not see a
    // half-changed hierarchy.
    InheritFromParent();
    engine->SyncActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Owner and active state must be set before OnComponentAdded, because Awake and OnEnable may
    // run inside it.
    added.owner = this;
    added.ownerActive = activeInHierarchy;
    components.push_back(std::move(component));
    engine->OnComponentAdded(added);
}

// Recurses top down, since each child reads its parent's fresh result: a child with activeSelf
// true under an inactive parent becomes inactive.
void GameObject::InheritFromParent() {
    const Transform* parent = transform->Parent();
    if (parent != nullptr) {
        const GameObject& above = parent->GetGameObject();
        activeInHierarchy = activeSelf && above.activeInHierarchy;
        isTemplate = above.isTemplate;
        scene = above.scene;
    } else {
        // A root has nothing to inherit, so its scene and template flag stay as the caller set
        // them.
        activeInHierarchy = activeSelf && !isTemplate;
    }
    for (const auto& component : components) {
        component->ownerActive = activeInHierarchy;
    }
    for (Transform* child : transform->children) {
        child->GetGameObject().InheritFromParent();
    }
}

namespace detail {

// Returns a copy, active scene first and persistent scene after, so changes to the root lists do
// not disturb a caller's loop.
std::vector<GameObject*> LoadedRoots() {
    Engine& engine = Engine::Current();
    std::vector<GameObject*> roots = engine.ActiveScene().RootObjects();
    const std::vector<GameObject*>& persistent = engine.PersistentScene().RootObjects();
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    return roots;
}

} // namespace detail

} // namespace ruckus
