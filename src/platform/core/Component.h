#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class Collider;
struct Collision;
class Engine;

namespace detail {

/// Which per-frame hooks a component type overrides, so the frame only visits those.
enum HookBits : uint32_t {
    kUpdateHook = 1u << 0,
    kLateUpdateHook = 1u << 1,
    kFixedUpdateHook = 1u << 2,
    kAllFrameHooks = kUpdateHook | kLateUpdateHook | kFixedUpdateHook,
};

struct RoutineControl;

} // namespace detail

/// A behaviour attached to a GameObject. Game components derive from ComponentBase<T> (which
/// supplies copying for templates) and override the hooks they need; every hook is empty here.
///
/// Life cycle, as the engine calls it:
/// - Awake: once, when the object is first active in the hierarchy (inside AddComponent,
///   Instantiate or scene load, before the caller continues), even if the component is disabled.
///   All Awakes of a loaded scene or an ActivationBatch run before any of their OnEnables.
/// - OnEnable / OnDisable: whenever the component becomes (or stops being) enabled on an object
///   active in the hierarchy: SetEnabled, SetActive, parenting, creation and destruction.
/// - Start: once, before the component's first FixedUpdate or Update, if it is enabled on an
///   active object then; a component that starts disabled gets Start when first enabled.
///   Reactivating a pooled object does not run Start again.
/// - FixedUpdate: every fixed step (0..n per frame); Time::DeltaTime() is the fixed step there.
/// - Update: every frame. LateUpdate: every frame after animation.
/// - OnDestroy: when the component or its object is destroyed (end of the frame, or at scene
///   load), if Awake ran.
/// - OnTriggerEnter/Stay/Exit, OnCollisionEnter/Exit: from the physics step, after FixedUpdate.
/// - OnApplicationQuit: at the end of the frame in which Engine::Quit was called.
/// The whole frame is in Engine::Step.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnCollisionEnter(const Collision& collision);
    virtual void OnCollisionExit(const Collision& collision);
    virtual void OnApplicationQuit() {}

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    /// The object's name.
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shorthands for the same lookups on the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Runs the routine now up to its first wait; later it resumes in the routine phase of the
    /// frame. It belongs to this component: it ends when this component or its object is
    /// destroyed or the object is deactivated, and keeps running while the component is merely
    /// disabled. Refused (with a log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines; its frame is freed by the end of the frame.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Calls fn once after delaySeconds of game time (in the routine phase), under a key that
    /// CancelInvoke and IsInvoking name. Several calls may share a key.
    void Invoke(std::string key, std::function<void()> fn, float delaySeconds);
    /// Calls fn after delaySeconds and then every periodSeconds (at most once per frame).
    void InvokeRepeating(std::string key, std::function<void()> fn, float delaySeconds, float periodSeconds);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;
    bool IsInvoking() const;

    /// A copy of this component with its field values, for instantiating templates;
    /// ComponentBase<T> implements it with T's copy constructor. Null (with a log line) for a
    /// type that cannot be copied.
    virtual std::unique_ptr<Component> Clone() const;
    /// The per-frame hooks this type overrides (all of them unless ComponentBase<T> knows better).
    virtual uint32_t FrameHooks() const { return detail::kAllFrameHooks; }

protected:
    Component() = default;
    /// Copies only the enabled flag; the copy is new to the life cycle.
    Component(const Component& other);

private:
    friend class Engine;
    friend class GameObject;

    Engine& OwnerEngine() const;
    void CancelInvokesWhere(const std::function<bool(const std::string&)>& keyMatches);
    bool Ticks() const { return started && !dead && enabled && OwnerActive(); }
    bool OwnerActive() const { return ownerActive; }

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool dead = false;
    /// The owner's ActiveInHierarchy, kept here so the frame loop need not visit the owner.
    bool ownerActive = false;
    std::vector<std::shared_ptr<detail::RoutineControl>> routines;
};

} // namespace ruckus
