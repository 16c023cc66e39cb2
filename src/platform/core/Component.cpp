/*
 * Gives components their link to the owning object and engine, plus routines and delayed calls.
 * Name, transform, tag and engine come from the owner, so a component must be attached before
 * these are used. Routines and scheduled calls are ended by flagging them and asking the engine to
 * sweep, not by removing them on the spot.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <typeinfo>

namespace ruckus {

// Owner, routines and the dead flag are not taken from the original; the copy has to be attached
// to its own object.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() = default;

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerStay(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnCollisionEnter(const Collision&) {}
void Component::OnCollisionExit(const Collision&) {}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::Name() const {
    return owner->Name();
}

bool Component::CompareTag(std::string_view tag) const {
    return owner->CompareTag(tag);
}

Engine& Component::OwnerEngine() const {
    return owner->GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the engine is told, so its handler sees the new state.
    enabled = value;
    OwnerEngine().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !dead && OwnerActive();
}

// The fallback for a type without its own Clone: null tells the caller to leave the component out.
std::unique_ptr<Component> Component::Clone() const {
    Log::Error("core", "'{}': a component of type {} cannot be copied and is left out of the copy", Name(),
               typeid(*this).name());
    return nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Release hands over the coroutine, so a refused start must destroy it here or its frame would
    // leak.
    const detail::RoutineCoroutine coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    if (dead || !OwnerActive()) {
        Log::Warning("routine", "'{}' cannot start a routine while its object is inactive", Name());
        coroutine.destroy();
        return {};
    }
    // This local pointer keeps the control alive through the first resume, even if the routine
    // calls StopAllRoutines and empties the list.
    auto control = std::make_shared<detail::RoutineControl>(
        detail::RoutineControl{.root = coroutine, .owner = this, .clock = &OwnerEngine().Clock()});
    coroutine.promise().control = control.get();
    // Finished entries are dropped at each start, which keeps the list from growing over a
    // component's life.
    std::erase_if(routines, [](const auto& routine) { return !routine->running; });
    routines.push_back(control);
    OwnerEngine().Register(control);
    // Runs the body at once, up to its first suspension. The control is linked and registered by
    // then, so the body can already stop its own routines.
    coroutine.resume();
    // A routine that never suspends ends inside this call, and the returned handle refers to one
    // that is no longer running.
    if (coroutine.done()) {
        control->running = false;
        OwnerEngine().routinesToSweep = true;
    }
    return RoutineHandle(control);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    const auto control = handle.control.lock();
    if (control == nullptr || !control->running) {
        return;
    }
    if (control->owner != this) {
        Log::Warning("routine", "'{}' was asked to stop a routine that another component started", Name());
        return;
    }
    // Only flagged, because the routine may be stopping itself and its frame cannot be destroyed
    // while it executes.
    control->running = false;
    OwnerEngine().routinesToSweep = true;
}

void Component::StopAllRoutines() {
    if (routines.empty()) {
        return;
    }
    for (const auto& control : routines) {
        control->running = false;
    }
    routines.clear();
    OwnerEngine().routinesToSweep = true;
}

void Component::Invoke(std::string key, std::function<void()> fn, float delaySeconds) {
    Engine& engine = OwnerEngine();
    engine.Schedule({.owner = this,
                     .key = std::move(key),
                     .due = engine.Clock().GameTime() + std::max(0.0f, delaySeconds),
                     .call = std::move(fn)});
}

void Component::InvokeRepeating(std::string key, std::function<void()> fn, float delaySeconds,
                                float periodSeconds) {
    // Written as a negation so that NaN is caught too; "periodSeconds <= 0" would let it through.
    if (!(periodSeconds > 0.0f)) {
        Log::Warning("core", "'{}': InvokeRepeating \"{}\" needs a period above 0; it runs once", Name(),
                     key);
        Invoke(std::move(key), std::move(fn), delaySeconds);
        return;
    }
    Engine& engine = OwnerEngine();
    engine.Schedule({.owner = this,
                     .key = std::move(key),
                     .due = engine.Clock().GameTime() + std::max(0.0f, delaySeconds),
                     .period = periodSeconds,
                     .call = std::move(fn)});
}

void Component::CancelInvoke(std::string_view key) {
    CancelInvokesWhere([key](const std::string& each) { return each == key; });
}

void Component::CancelInvoke() {
    CancelInvokesWhere([](const std::string&) { return true; });
}

// Marks every match, so several calls under one key all go. Entries stay in the engine's list
// until the sweep, which leaves the list intact if a scheduled call cancels others while it runs.
void Component::CancelInvokesWhere(const std::function<bool(const std::string&)>& keyMatches) {
    Engine& engine = OwnerEngine();
    for (auto& call : engine.scheduled) {
        if (call.owner == this && !call.cancelled && keyMatches(call.key)) {
            call.cancelled = true;
            engine.scheduledToSweep = true;
        }
    }
}

bool Component::IsInvoking(std::string_view key) const {
    const auto& calls = OwnerEngine().scheduled;
    return std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
        // Cancelled entries may still await the sweep, so they must be skipped here.
        return call.owner == this && !call.cancelled && call.key == key;
    });
}

bool Component::IsInvoking() const {
    const auto& calls = OwnerEngine().scheduled;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const auto& call) { return call.owner == this && !call.cancelled; });
}

} // namespace ruckus
