/*
 * Runs one state machine per layer over named float values and turns the result into event calls
 * and a pose. Evaluate drives a frame: for each layer EvaluateLayer advances the clock, FireEvents
 * calls the events passed, and TakeTransition may switch state; ApplyPose then blends the layers
 * once. Play, CrossFadeInFixedTime and transitions all switch through Enter, which bumps the
 * layer's generation, while SetController bumps epoch. Both counters are compared after each
 * event, because an event may call back into this animator. Times are divided by state lengths, so
 * OnValidate must have raised those above zero first.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/content/MethodRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

MethodArg ArgOf(const AnimationEvent& event) {
    switch (event.argType) {
    case AnimationEventArg::None:
        return {};
    case AnimationEventArg::Int:
        return event.intParameter;
    case AnimationEventArg::Float:
        return event.floatParameter;
    case AnimationEventArg::String:
        return event.stringParameter;
    }
    return {};
}

/// Passes of a looping clip of length over event time e that lie in (from, to], or [from, to].
std::pair<int, int> LoopPasses(float e, float length, float from, float to, bool inclusive) {
    // Pass n of the event lies at e + n × length. With e 0.25, length 1 and (0.9, 2.3], first is
    // 0.65, so lowest is 1 and highest is 2: times 1.25 and 2.25. An event exactly at from is
    // skipped by floor + 1 but kept by ceil. The max drops pass −1, which an event at the clip's
    // end would otherwise get at time 0. If nothing was passed, highest is below lowest.
    const float first = (from - e) / length;
    const int lowest = std::max(0, static_cast<int>(inclusive ? std::ceil(first) : std::floor(first) + 1.0f));
    const int highest = static_cast<int>(std::floor((to - e) / length));
    return {lowest, highest};
}

constexpr float kMinimumLength = 0.001f;

} // namespace

const ComponentType<Animator> Animator::contentType{
    "Animator", {Field("controller", &Animator::controller), Field("speed", &Animator::speed)}};

void Animator::OnEnable() {
    Rebuild();
    GetGameObject().GetEngine().Local<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    GetGameObject().GetEngine().Local<AnimatorSystem>().Remove(*this);
}

void Animator::OnValidate() {
    for (AnimatorLayer& layer : controller.layers) {
        for (AnimatorState& state : layer.states) {
            // Written as a negated >= so that a NaN length is replaced too. This must precede the
            // clamp of the event times, which needs a valid upper bound.
            if (!(state.length >= kMinimumLength)) {
                Log::Warning("anim", "\"{}\": state {}.{} has length {}; using {}", Name(), layer.name,
                             state.name, state.length, kMinimumLength);
                state.length = kMinimumLength;
            }
            state.speed = std::max(state.speed, 0.0f);
            for (AnimationEvent& event : state.events) {
                event.time = std::clamp(event.time, 0.0f, state.length);
            }
            // Stable, so motions with equal thresholds keep their authored order, as do keys with
            // equal times below.
            std::ranges::stable_sort(state.motions, {}, &BlendMotion::threshold);
            for (PoseTrack& track : state.tracks) {
                std::ranges::stable_sort(track.keys, {}, &PoseKey::time);
            }
            for (BlendMotion& motion : state.motions) {
                for (PoseTrack& track : motion.tracks) {
                    std::ranges::stable_sort(track.keys, {}, &PoseKey::time);
                }
            }
        }
    }
}

void Animator::SetController(AnimatorController value) {
    controller = std::move(value);
    // Lengths and orders are repaired before Rebuild binds the pose to this data. Clearing
    // poseBound is what makes Rebuild bind again for the new controller.
    OnValidate();
    ++epoch;
    pose.Unbind();
    poseBound = false;
    Rebuild();
}

void Animator::Rebuild() {
    parameters.clear();
    for (const AnimatorParameter& parameter : controller.parameters) {
        // A trigger starts unset whatever its default says.
        const float start = parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue;
        parameters[parameter.name] = Parameter{parameter.type, start};
    }
    layers.assign(controller.layers.size(), LayerRun{});
    for (size_t i = 0; i < layers.size(); ++i) {
        const AnimatorLayer& layer = controller.layers[i];
        // A layer without states keeps state −1, which the evaluation and the queries check before
        // they call StateOf.
        if (layer.states.empty()) {
            continue;
        }
        const int start =
            layer.defaultState.empty() ? 0 : StateIndex(static_cast<int>(i), layer.defaultState);
        if (start < 0) {
            Log::Warning("anim", "\"{}\": layer {} has no default state \"{}\"", Name(), layer.name,
                         layer.defaultState);
        }
        // An unknown default falls back to the layer's first state.
        layers[i].state = std::max(start, 0);
    }
    if (!poseBound) {
        pose.Bind(GetTransform(), controller);
        poseBound = true;
    }
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    const auto found = parameters.find(name);
    return found != parameters.end() && found->second.type == type;
}

void Animator::SetFloat(std::string_view name, float value) {
    SetValue(name, AnimatorParameterType::Float, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    // All parameter types share one float store; whole numbers stay exact up to 16,777,216 in
    // magnitude.
    SetValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}

void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}

void Animator::SetTrigger(std::string_view name) {
    SetValue(name, AnimatorParameterType::Trigger, 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
    SetValue(name, AnimatorParameterType::Trigger, 0.0f);
}

float Animator::GetFloat(std::string_view name) const {
    return GetValue(name, AnimatorParameterType::Float);
}

int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(GetValue(name, AnimatorParameterType::Int));
}

bool Animator::GetBool(std::string_view name) const {
    return GetValue(name, AnimatorParameterType::Bool) != 0.0f;
}

bool Animator::Play(std::string_view path, std::optional<float> normalizedTime) {
    const auto address = Find(path);
    if (!address) {
        return false;
    }
    // Only a call without a time leaves a playing state alone; an explicit 0 restarts it, and its
    // events fire again.
    if (!normalizedTime && layers[address->layer].state == address->state) {
        return true;
    }
    const float length = controller.layers[address->layer].states[address->state].length;
    // The normalized time becomes seconds: 0.5 of a 2 s clip enters at 1 s. A fade of 0 switches
    // at once and ends any running fade.
    Enter(address->layer, address->state, normalizedTime.value_or(0.0f) * length, 0.0f);
    return true;
}

bool Animator::CrossFadeInFixedTime(std::string_view path, float seconds) {
    const auto address = Find(path);
    if (!address) {
        return false;
    }
    // Unlike Play, this restarts a state that is already playing, fading from its old time to its
    // start.
    Enter(address->layer, address->state, 0.0f, std::max(seconds, 0.0f));
    return true;
}

int Animator::LayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < controller.layers.size(); ++i) {
        if (controller.layers[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount() || layers[layer].state < 0) {
        return {};
    }
    const AnimatorState& state = StateOf(layer);
    // The normalized time is not wrapped: 3 s into a 2 s clip gives 1.5, for looping and
    // non-looping states alike.
    return AnimatorStateInfo{state.name, controller.layers[layer].name + "." + state.name,
                             layers[layer].time / state.length, state.length, state.loop};
}

AnimatorStateInfo Animator::CurrentState(std::string_view layerName) const {
    return CurrentState(LayerIndex(layerName));
}

bool Animator::IsInState(std::string_view path) const {
    const size_t dot = path.find('.');
    for (int layer = 0; layer < LayerCount(); ++layer) {
        // A bare name matches in any layer. A dotted path is split at its first dot and, unlike in
        // Find, is never retried as a whole state name.
        const bool layerMatches =
            dot == std::string_view::npos || controller.layers[layer].name == path.substr(0, dot);
        const std::string_view stateName = dot == std::string_view::npos ? path : path.substr(dot + 1);
        if (layerMatches && layers[layer].state >= 0 && StateOf(layer).name == stateName) {
            return true;
        }
    }
    return false;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[layer].fadeLeft > 0.0f;
}

void Animator::Evaluate(float deltaTime) {
    // A negative speed counts as 0. A step of 0 stops the clocks, but transitions are still tested
    // and a freshly entered state still fires events at its entry time.
    const float step = deltaTime * std::max(speed, 0.0f);
    const int started = epoch;
    // When an event replaces the controller, the remaining layers wait for the next evaluation;
    // the pose below is then already that of the new controller.
    for (int layer = 0; layer < LayerCount() && epoch == started; ++layer) {
        EvaluateLayer(layer, step);
    }
    ApplyPose();
}

AnimatorPose::LayerSample Animator::SampleOf(int layer, int state, float time) const {
    if (state < 0) {
        return {};
    }
    const AnimatorState& played = controller.layers[layer].states[state];
    // The blend value is 0 when blendParameter does not name a Float parameter.
    const float blend = played.motions.empty() ? 0.0f : GetFloat(played.blendParameter);
    return {&played, time, blend};
}

void Animator::ApplyPose() {
    if (!pose.HasJoints()) {
        return;
    }
    pose.Begin();
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const LayerRun& run = layers[layer];
        const bool fading = run.fadeLeft > 0.0f && run.fadeDuration > 0.0f;
        // Weight of the entered state: with 0.05 s left of a 0.2 s fade it is 0.75. The duration
        // test above keeps the division from meeting zero.
        const float weight = fading ? 1.0f - run.fadeLeft / run.fadeDuration : 1.0f;
        pose.AddLayer(SampleOf(layer, run.state, run.time),
                      fading ? SampleOf(layer, run.previousState, run.previousTime)
                             : AnimatorPose::LayerSample{},
                      weight);
    }
    pose.Apply();
}

void Animator::EvaluateLayer(int layer, float deltaTime) {
    LayerRun& run = layers[layer];
    if (run.state < 0) {
        return;
    }
    // The fade runs on the animator's scaled time, without the state's own speed. The state being
    // left keeps moving so the blend does not freeze, but its events no longer fire.
    run.fadeLeft = std::max(run.fadeLeft - deltaTime, 0.0f);
    if (run.previousState >= 0) {
        run.previousTime += deltaTime * controller.layers[layer].states[run.previousState].speed;
    }
    const float from = run.time;
    run.time += deltaTime * StateOf(layer).speed;
    const bool inclusive = run.fresh;
    // Cleared before the events run: an event may enter a state and set it again, and clearing it
    // afterwards would lose the events at that state's start. run must not be used after
    // FireEvents, as SetController reassigns layers.
    run.fresh = false;
    if (FireEvents(layer, from, run.time, inclusive)) {
        TakeTransition(layer);
    }
}

// Calls the events passed between from and to in time order. Returns false as soon as one of them
// switches this layer's state or replaces the controller, so that no transition is then taken on
// top of it.
bool Animator::FireEvents(int layer, float from, float to, bool inclusive) {
    const AnimatorState& state = StateOf(layer);
    std::vector<Occurrence> due;
    for (size_t i = 0; i < state.events.size(); ++i) {
        const float e = state.events[i].time;
        if (state.loop) {
            const auto [lowest, highest] = LoopPasses(e, state.length, from, to, inclusive);
            for (int pass = lowest; pass <= highest; ++pass) {
                due.push_back({e + static_cast<float>(pass) * state.length, static_cast<int>(i)});
            }
        } else if ((inclusive ? e >= from : e > from) && e <= to) {
            due.push_back({e, static_cast<int>(i)});
        }
    }
    // Occurrences are gathered event by event, so a long frame needs sorting. For events at 0.2
    // and 0.8 in a 1 s loop, a frame from 0.1 to 1.3 gathers 0.2, 1.2, 0.8 and must call 0.2, 0.8,
    // 1.2.
    std::ranges::stable_sort(due, {}, &Occurrence::time);
    const int started = epoch;
    const int generation = layers[layer].generation;
    for (const Occurrence& occurrence : due) {
        // A copy: the operation may replace the controller that holds the event.
        CallEvent(AnimationEvent(StateOf(layer).events[occurrence.event]));
        // epoch is tested first because a new controller may have fewer layers, making the index
        // invalid.
        if (epoch != started || layers[layer].generation != generation) {
            return false;
        }
    }
    return true;
}

void Animator::TakeTransition(int layer) {
    const AnimatorState& state = StateOf(layer);
    const float normalized = layers[layer].time / state.length;
    for (const AnimatorTransition& transition : state.transitions) {
        // With an exit time, conditions are optional. Without either, the transition is never
        // taken. Since normalized time is not wrapped, an exit time of 0.9 stays satisfied from
        // 90% of the first pass onwards, and 1.5 means halfway through the second.
        if (transition.hasExitTime ? normalized < transition.exitTime : transition.conditions.empty()) {
            continue;
        }
        if (!std::ranges::all_of(transition.conditions, [this](const auto& c) { return Holds(c); })) {
            continue;
        }
        const int target = StateIndex(layer, transition.to);
        if (target < 0) {
            Log::Warning("anim", "\"{}\": transition from {} to unknown state \"{}\"", Name(), state.name,
                         transition.to);
            // Its triggers stay set, so a later transition in the list can still use them.
            continue;
        }
        // Only the taken transition's triggers are cleared. Layers run in order, so a later layer
        // testing the same trigger no longer sees it in this evaluation.
        ConsumeTriggers(transition);
        Enter(layer, target, 0.0f, std::max(transition.duration, 0.0f));
        return;
    }
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const auto found = parameters.find(condition.parameter);
    if (found == parameters.end()) {
        // An unknown parameter fails every mode, including IfNot and NotEqual.
        return false;
    }
    const float value = found->second.value;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value != 0.0f;
    case AnimatorConditionMode::IfNot:
        return value == 0.0f;
    case AnimatorConditionMode::Greater:
        return value > condition.threshold;
    case AnimatorConditionMode::Less:
        return value < condition.threshold;
    case AnimatorConditionMode::Equals:
        return value == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return value != condition.threshold;
    }
    return false;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        // The lookup demands the Trigger type, so a Bool tested by the same transition keeps its
        // value.
        if (Parameter* trigger = FindParameter(condition.parameter, AnimatorParameterType::Trigger)) {
            trigger->value = 0.0f;
        }
    }
}

void Animator::Enter(int layer, int state, float time, float fade) {
    LayerRun& run = layers[layer];
    // The old state and time are saved before being overwritten. Entering during a fade blends
    // from the state that was being faded in; the one before it drops out at once.
    run.previousState = run.state;
    run.previousTime = run.time;
    run.fadeDuration = fade;
    run.state = state;
    run.time = time;
    run.fresh = true;
    run.fadeLeft = fade;
    ++run.generation;
}

void Animator::CallEvent(const AnimationEvent& event) {
    // The name is inserted only when no component answered, and insert reports true only the first
    // time, so each unanswered function is logged once per animator.
    if (MethodRegistry::InvokeOnObject(GetGameObject(), event.function, ArgOf(event)) == 0 &&
        unansweredEvents.insert(event.function).second) {
        Log::Warning("anim", "\"{}\": no component here answers animation event \"{}\"", Name(),
                     event.function);
    }
}

std::optional<Animator::StateAddress> Animator::Find(std::string_view path) const {
    if (const size_t dot = path.find('.'); dot != std::string_view::npos) {
        const int layer = LayerIndex(path.substr(0, dot));
        const int state = layer >= 0 ? StateIndex(layer, path.substr(dot + 1)) : -1;
        if (state >= 0) {
            return StateAddress{layer, state};
        }
    }
    // Also reached when a dotted path did not resolve, so a state whose own name contains a dot
    // can be found. The lowest layer wins when several have the name.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (const int state = StateIndex(layer, path); state >= 0) {
            return StateAddress{layer, state};
        }
    }
    Log::Warning("anim", "\"{}\": no animator state \"{}\"", Name(), path);
    return std::nullopt;
}

int Animator::StateIndex(int layer, std::string_view stateName) const {
    const auto& states = controller.layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The layer must have a state: an index of −1 is not checked here.
const AnimatorState& Animator::StateOf(int layer) const {
    return controller.layers[layer].states[layers[layer].state];
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) {
    const auto found = parameters.find(name);
    // A parameter of another type counts as absent, so setting a Bool through SetTrigger changes
    // nothing and is logged.
    return found != parameters.end() && found->second.type == type ? &found->second : nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
    const auto found = parameters.find(name);
    return found != parameters.end() && found->second.type == type ? &found->second : nullptr;
}

void Animator::SetValue(std::string_view name, AnimatorParameterType type, float value) {
    if (Parameter* parameter = FindParameter(name, type)) {
        parameter->value = value;
    } else {
        Log::Warning("anim", "\"{}\": no {} parameter \"{}\"", Name(), TypeName(type), name);
    }
}

float Animator::GetValue(std::string_view name, AnimatorParameterType type) const {
    const Parameter* parameter = FindParameter(name, type);
    // Unlike SetValue, a missing or differently typed parameter reads as 0 without a log entry.
    return parameter != nullptr ? parameter->value : 0.0f;
}

} // namespace ruckus
