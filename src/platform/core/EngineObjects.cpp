/*
 * Creates, copies, moves and destroys the engine's objects, which the objects vector owns.
 * Creation and cloning end in Adopt. Destruction has stages: RequestDestroy queues a lifetime,
 * ProcessDestroys hands it to TearDown, which runs the callbacks and marks things dead, and
 * DeleteDead frees the memory. Dead objects therefore stay addressable until DeleteDead has
 * removed the raw pointers to them from the engine's lists.
 */
#include "platform/core/CloneContext.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace ruckus {

namespace {

constexpr int kAppend = std::numeric_limits<int>::max();

/// original's tree depth first, the order in which copies are made and linked.
std::vector<const GameObject*> TreeOf(const GameObject& original) {
    // Inactive objects are included, so switched-off children are copied too. The original itself
    // is at index 0.
    std::vector<const GameObject*> tree;
    original.VisitTree(true, [&tree](GameObject& object) {
        tree.push_back(&object);
        return true;
    });
    return tree;
}

} // namespace

// A template gets no scene and is not attached as a root, so searches that start from scene roots
// do not reach it; the objects vector still owns it.
GameObject& Engine::CreateObject(std::string name, bool isTemplate) {
    auto created = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), isTemplate,
                                                              std::make_shared<detail::Lifetime>(),
                                                              std::make_unique<Transform>()));
    GameObject& object = *created;
    Adopt(std::move(created));
    if (!isTemplate) {
        object.scene = activeScene.get();
        object.transform->AttachTo(nullptr, kAppend);
    } else {
        object.InheritFromParent();
    }
    return object;
}

// The index is taken before the push: with 5 objects stored, the new one gets 5. DeleteDead relies
// on it to remove an object without searching.
void Engine::Adopt(std::unique_ptr<GameObject> object) {
    object->storageIndex = objects.size();
    objects.push_back(std::move(object));
}

// Copies in passes: reserve an identity for each object and component, clone them, link the
// copies, place the root, then activate. Reserving first means a component cloned early can
// already be given the identity of one cloned later. If track is set, trackedCopy must be valid
// and receives the matching copy.
GameObject& Engine::InstantiateTree(const GameObject& original, const Placement& placement,
                                    const Object* track, Object** trackedCopy) {
    const std::vector<const GameObject*> tree = TreeOf(original);
    detail::CloneContext context;
    for (const GameObject* object : tree) {
        context.Reserve(object->lifetime);
        for (const auto& component : object->components) {
            context.Reserve(component->lifetime);
        }
    }

    std::vector<GameObject*> copies;
    copies.reserve(tree.size());
    {
        const detail::CloneContext::Scope active(context);
        for (const GameObject* source : tree) {
            auto copy = std::unique_ptr<GameObject>(new GameObject(
                *this, source->name, false, detail::CloneContext::IdentityForCopy(source->lifetime),
                std::make_unique<Transform>(*source->transform)));
            copy->tag = source->tag;
            copy->layer = source->layer;
            copy->activeSelf = source->activeSelf;
            // Component 0 is the Transform, which the constructor call above has already copied.
            for (size_t i = 1; i < source->components.size(); ++i) {
                if (std::unique_ptr<Component> component = source->components[i]->Clone()) {
                    // The owner is set here instead of through Attach, so OnComponentAdded is not
                    // called while the tree is still unlinked.
                    component->owner = copy.get();
                    copy->components.push_back(std::move(component));
                }
            }
            copies.push_back(copy.get());
            Adopt(std::move(copy));
        }
    }
    // Children of each copy, in the original's order: the tree is depth first, so a child's
    // parent was copied before it.
    for (size_t i = 1; i < tree.size(); ++i) {
        // The parent is in the tree for each index from 1 up. For A with children B and C, and D
        // under B, the tree is A, B, D, C; D at index 2 finds B at index 1.
        const GameObject* sourceParent = &tree[i]->transform->Parent()->GetGameObject();
        const size_t parentIndex =
            static_cast<size_t>(std::find(tree.begin(), tree.end(), sourceParent) - tree.begin());
        copies[i]->transform->parent = copies[parentIndex]->transform;
        copies[parentIndex]->transform->children.push_back(copies[i]->transform);
    }

    GameObject& root = *copies.front();
    root.name += "(Clone)";
    Transform* parent = placement.parent;
    if (parent != nullptr && parent->GetGameObject().dead) {
        Log::Error("core", "'{}' was instantiated under a destroyed parent; it is placed at the root",
                   root.name);
        parent = nullptr;
    }
    const Transform& sourceTransform = *original.transform;
    root.scene = activeScene.get();
    root.transform->AttachTo(parent, kAppend);
    // An explicit pose wins. Otherwise the original's world pose is restored at the root or on
    // request; under a parent without worldPositionStays, the copied transform values are left as
    // they are.
    if (placement.pose) {
        root.transform->SetPositionAndRotation(placement.pose->position, placement.pose->rotation);
    } else if (parent == nullptr || placement.worldPositionStays) {
        root.transform->SetPositionAndRotation(sourceTransform.Position(), sourceTransform.Rotation());
    }

    // Remap needs the clone context to be active again, hence the second short scope.
    if (track != nullptr) {
        const std::shared_ptr<detail::Lifetime> copied = [&] {
            const detail::CloneContext::Scope active(context);
            return detail::CloneContext::Remap(track->lifetime);
        }();
        *trackedCopy = copied->object;
    }
    // Activation comes last, so callbacks see a linked and placed tree, and trackedCopy is already
    // filled in.
    SyncActivation(root);
    return root;
}

// Queues the lifetime and not the object's address, so a target that is freed before its turn is
// recognised and skipped. A delay of zero or less joins the next ProcessDestroys.
void Engine::RequestDestroy(Object& object, float delaySeconds) {
    if (const auto* transform = dynamic_cast<const Transform*>(&object)) {
        Log::Error("core", "'{}': a Transform cannot be destroyed; destroy its GameObject",
                   transform->Name());
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({object.lifetime, clock.GameTime() + delaySeconds});
    } else {
        pendingDestroys.push_back(object.lifetime);
    }
}

// Acts on the root of the object's tree, so asking for a child keeps the whole tree.
// ProcessSceneLoad tears down only the active scene's roots, which is why these survive a load.
void Engine::MarkPersistent(Object& object) {
    const auto* component = dynamic_cast<const Component*>(&object);
    GameObject& target = component != nullptr ? component->GetGameObject() : static_cast<GameObject&>(object);
    GameObject& root = target.transform->Root().GetGameObject();
    if (root.isTemplate || root.dead || root.scene == persistentScene.get()) {
        return;
    }
    root.transform->Detach();
    root.scene = persistentScene.get();
    root.transform->AttachTo(nullptr, kAppend);
}

void Engine::ProcessDestroys() {
    const double now = clock.GameTime();
    std::erase_if(delayedDestroys, [&](const DelayedDestroy& delayed) {
        // The tolerance absorbs rounding in the summed times: a target due at 2.0 already goes
        // when now is 1.9999995.
        if (delayed.due > now + 1e-6) {
            return false;
        }
        pendingDestroys.push_back(delayed.target);
        return true;
    });
    // OnDestroy may destroy more; those go in this frame too.
    while (!pendingDestroys.empty()) {
        // The queue is moved out because callbacks may append to it during the loop. A target
        // queued twice is harmless: the second TearDown finds it dead and returns.
        const std::vector<std::shared_ptr<detail::Lifetime>> batch = std::move(pendingDestroys);
        pendingDestroys.clear();
        for (const auto& target : batch) {
            if (target->object == nullptr) {
                continue;
            }
            if (auto* component = dynamic_cast<Component*>(target->object)) {
                TearDown(*component);
            } else {
                TearDown(static_cast<GameObject&>(*target->object));
            }
        }
    }
    DeleteDead();
}

// Works in passes over the whole tree: mark dead and deactivate, then OnDestroy, then retire the
// components. No OnDestroy runs while part of the tree is still active.
void Engine::TearDown(GameObject& object) {
    if (object.dead) {
        return;
    }
    // A root leaves its scene's list in DeleteDead, all at once: a scene load or a frame that
    // destroys thousands of roots must not search the list once for each.
    if (object.transform->Parent() != nullptr) {
        object.transform->Detach();
    } else if (object.scene != nullptr) {
        deadRoots = true;
    }
    std::vector<GameObject*> tree;
    object.VisitTree(true, [&tree](GameObject& each) {
        tree.push_back(&each);
        return true;
    });
    for (GameObject* each : tree) {
        each->dead = true;
        Deactivate(*each);
        each->activeInHierarchy = false;
        for (const auto& component : each->components) {
            component->ownerActive = false;
        }
    }
    for (GameObject* each : tree) {
        // Indexed, with the size read each time, because OnDestroy may add components and move the
        // vector's storage.
        for (size_t i = 0; i < each->components.size(); ++i) {
            Component& component = *each->components[i];
            if (component.awoken && !component.dead) {
                component.awoken = false;
                component.OnDestroy();
            }
        }
    }
    for (GameObject* each : tree) {
        for (const auto& component : each->components) {
            // Set only after the OnDestroy pass, since GetComponent skips dead components and
            // callbacks may still look up their siblings.
            component->dead = true;
            component->StopAllRoutines();
            component->CancelInvoke();
        }
        deadObjects.push_back(each);
    }
}

void Engine::TearDown(Component& component) {
    if (component.dead) {
        return;
    }
    component.StopAllRoutines();
    component.CancelInvoke();
    // OnDisable and OnDestroy run only if their counterparts did. The component is marked dead
    // afterwards, so GetComponent still finds it during both.
    if (component.enableCalled) {
        component.enableCalled = false;
        component.OnDisable();
    }
    if (component.awoken) {
        component.OnDestroy();
    }
    component.dead = true;
    deadComponents.push_back(&component);
}

void Engine::DeleteDead() {
    if (deadObjects.empty() && deadComponents.empty()) {
        SweepRoutines();
        return;
    }
    // Null entries are dropped along with dead ones. These lists hold raw pointers, so they must
    // be filtered before anything is freed.
    const auto isDead = [](const Component* component) { return component == nullptr || component->dead; };
    std::erase_if(updaters, isDead);
    std::erase_if(lateUpdaters, isDead);
    std::erase_if(fixedUpdaters, isDead);
    std::erase_if(startQueue, isDead);
    // Forces a sweep now, because SweepRoutines reaches into each ended routine's owner, which
    // must still exist.
    routinesToSweep = true;
    SweepRoutines();
    std::erase_if(scheduled, [](const ScheduledCall& call) { return call.cancelled || call.owner->dead; });
    if (deadRoots) {
        deadRoots = false;
        const auto isDeadRoot = [](const GameObject* root) { return root->dead; };
        std::erase_if(activeScene->roots, isDeadRoot);
        std::erase_if(persistentScene->roots, isDeadRoot);
    }

    for (Component* component : deadComponents) {
        if (component->owner->dead) {
            continue; // goes with its object
        }
        auto& list = component->owner->components;
        std::erase_if(list, [component](const auto& each) { return each.get() == component; });
    }
    deadComponents.clear();

    // Each object owns only its components, so the order of deletion does not matter.
    for (GameObject* object : deadObjects) {
        // Swap with the last and pop: removing index 1 of 5 moves the object at 4 to 1, and its
        // storageIndex must follow or its own removal would hit the wrong slot.
        const size_t index = object->storageIndex;
        assert(objects[index].get() == object);
        std::swap(objects[index], objects.back());
        objects[index]->storageIndex = index;
        objects.pop_back();
    }
    deadObjects.clear();
}

void Engine::DestroyEverything() {
    // OnDestroy may create objects; a few rounds catch those, then the rest goes without callbacks.
    for (int round = 0; round < 4 && !objects.empty(); ++round) {
        // Roots are gathered from all stored objects, not from scenes, so templates and persistent
        // objects are torn down too.
        std::vector<Ref<GameObject>> roots;
        for (const auto& object : objects) {
            if (object->transform->Parent() == nullptr && !object->dead) {
                roots.emplace_back(object.get());
            }
        }
        for (const Ref<GameObject>& root : roots) {
            if (root) {
                TearDown(*root);
            }
        }
        ProcessDestroys();
    }
    // Routines still left are stopped and their frames destroyed before objects.clear() frees
    // their owners.
    for (const auto& routine : routines) {
        routine->running = false;
    }
    routinesToSweep = true;
    SweepRoutines();
    scheduled.clear();
    updaters.clear();
    lateUpdaters.clear();
    fixedUpdaters.clear();
    startQueue.clear();
    objects.clear();
}

} // namespace ruckus
