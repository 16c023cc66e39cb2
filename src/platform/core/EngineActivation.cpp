/*
 * Turns changes of active and enabled state into Awake, OnEnable and OnDisable calls, and queues
 * components for Start. Flags on each component record which hooks have run, so the same object
 * can be processed repeatedly without repeating a call. While an ActivationBatch is open, waking
 * is postponed and whole trees are handled together when the last batch closes.
 */
#include "platform/core/ActivationBatch.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ruckus {

namespace {

// Takes a snapshot so hooks can change the hierarchy while callers loop. Passing a list in appends
// to it, which is how several held trees become one.
std::vector<GameObject*> CollectTree(const GameObject& root, std::vector<GameObject*> into = {}) {
    root.VisitTree(true, [&into](GameObject& object) {
        into.push_back(&object);
        return true;
    });
    return into;
}

} // namespace

ActivationBatch::ActivationBatch(Engine& engine) : engine(engine) {
    ++engine.activationHolds;
}

ActivationBatch::~ActivationBatch() {
    // Batches nest: only the outermost one releases, and the count is already 0 by then, so
    // components added by the released hooks wake at once.
    if (--engine.activationHolds == 0) {
        engine.ReleaseHeldActivations();
    }
}

void Engine::OnComponentAdded(Component& component) {
    GameObject& object = component.GetGameObject();
    if (object.dead || !object.activeInHierarchy) {
        return;
    }
    if (activationHolds > 0) {
        // The object is held rather than the component; its tree is collected at release, and the
        // awoken flag spares components that are already awake.
        heldActivations.push_back(object.lifetime);
        return;
    }
    Awaken(component);
    EnableIfActive(component);
}

void Engine::OnEnabledChanged(Component& component) {
    if (component.enabled) {
        EnableIfActive(component);
    } else if (component.enableCalled) {
        component.enableCalled = false;
        component.OnDisable();
    }
}

void Engine::SyncActivation(GameObject& root) {
    const std::vector<GameObject*> tree = CollectTree(root);
    for (GameObject* object : tree) {
        // Deactivation is never held back by a batch.
        if (!object->activeInHierarchy) {
            Deactivate(*object);
        }
    }
    if (!root.activeInHierarchy) {
        return;
    }
    if (activationHolds > 0) {
        heldActivations.push_back(root.lifetime);
        return;
    }
    AwakeTree(tree);
    EnableTree(tree);
}

void Engine::ReleaseHeldActivations() {
    // The list is emptied before hooks run, so a batch opened inside an Awake collects into a
    // fresh one.
    const std::vector<std::shared_ptr<detail::Lifetime>> held = std::move(heldActivations);
    heldActivations.clear();
    std::vector<GameObject*> trees;
    for (const auto& life : held) {
        if (life->object != nullptr) {
            trees = CollectTree(static_cast<GameObject&>(*life->object), std::move(trees));
        }
    }
    AwakeTree(trees);
    EnableTree(trees);
}

void Engine::AwakeTree(const std::vector<GameObject*>& tree) {
    for (GameObject* object : tree) {
        // Awake may add components (they wake in AddComponent) or deactivate the object.
        for (size_t i = 0; i < object->components.size() && object->activeInHierarchy && !object->dead; ++i) {
            Component& component = *object->components[i];
            if (!component.awoken && !component.dead) {
                Awaken(component);
            }
        }
    }
}

void Engine::EnableTree(const std::vector<GameObject*>& tree) {
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->components.size(); ++i) {
            EnableIfActive(*object->components[i]);
        }
    }
}

void Engine::Awaken(Component& component) {
    // Set before Awake, so activation changes made inside it cannot wake the component twice or
    // list it twice.
    component.awoken = true;
    const uint32_t hooks = component.FrameHooks();
    if ((hooks & detail::kUpdateHook) != 0) {
        updaters.push_back(&component);
    }
    if ((hooks & detail::kLateUpdateHook) != 0) {
        lateUpdaters.push_back(&component);
    }
    if ((hooks & detail::kFixedUpdateHook) != 0) {
        fixedUpdaters.push_back(&component);
    }
    component.Awake();
}

void Engine::EnableIfActive(Component& component) {
    if (!component.awoken || component.dead || !component.enabled || component.enableCalled ||
        !component.OwnerActive()) {
        return;
    }
    // Set before the call, so a component that disables itself in OnEnable still gets its
    // OnDisable. It is queued for Start even then, and RunStarts passes over it.
    component.enableCalled = true;
    component.OnEnable();
    if (!component.started && !component.startQueued) {
        component.startQueued = true;
        startQueue.push_back(&component);
    }
}

void Engine::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        // Routines stop even on disabled components, unlike in OnEnabledChanged, which leaves them
        // running.
        component.StopAllRoutines();
        if (component.enableCalled) {
            component.enableCalled = false;
            component.OnDisable();
        }
    }
}

} // namespace ruckus
