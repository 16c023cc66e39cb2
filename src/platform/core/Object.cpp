/*
 * Gives each object its identity and passes destruction and instantiation on to an engine. The
 * other constructors delegate to the one that takes a Lifetime, which points that shared record at
 * the new object; the destructor clears the pointer, and a Ref holding the record then reads null.
 * The static helpers find the engine through the object they are given.
 */
#include "platform/core/Object.h"

#include "platform/core/CloneContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <atomic>
#include <cassert>

namespace ruckus {

namespace {

int NextInstanceId() {
    static std::atomic<int> next{0};
    return ++next;
}

Engine& EngineOf(const Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        return component->GetGameObject().GetEngine();
    }
    // Whatever is not a Component is taken to be a GameObject without a check, so a third direct
    // subclass of Object would need its own branch.
    return static_cast<const GameObject&>(object).GetEngine();
}

} // namespace

Object::Object() : Object(std::make_shared<detail::Lifetime>()) {}

// Passing other.lifetime on directly would make the original's references point at the copy, since
// the delegated constructor overwrites lifetime->object.
Object::Object(const Object& other) : Object(detail::CloneContext::IdentityForCopy(other.lifetime)) {}

Object::Object(std::shared_ptr<detail::Lifetime> identity)
    : lifetime(std::move(identity)), instanceId(NextInstanceId()) {
    lifetime->object = this;
}

Object::~Object() {
    lifetime->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    EngineOf(*object).RequestDestroy(*object, delaySeconds);
}

void Object::DontDestroyOnLoad(Object& object) {
    EngineOf(object).MarkPersistent(object);
}

GameObject& Object::Instantiate(const GameObject& original) {
    return original.GetEngine().InstantiateTree(original, {}, nullptr, nullptr);
}

GameObject& Object::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return original.GetEngine().InstantiateTree(original, Placement{parent, worldPositionStays, std::nullopt},
                                                nullptr, nullptr);
}

GameObject& Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return original.GetEngine().InstantiateTree(original, Placement{parent, false, Pose{position, rotation}},
                                                nullptr, nullptr);
}

Component& Object::InstantiateComponent(const Component& original, const Placement& placement) {
    // The engine copies the whole tree and reports through this pointer which new component
    // corresponds to original.
    Object* copy = nullptr;
    original.GetGameObject().GetEngine().InstantiateTree(original.GetGameObject(), placement, &original,
                                                         &copy);
    assert(copy != nullptr && "the component's type cannot be copied");
    return *static_cast<Component*>(copy);
}

} // namespace ruckus
