#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/content/ComponentType.h"
#include "platform/content/MethodArg.h"
#include "platform/core/ComponentBase.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// Plays the states of a controller, one per layer, driven by parameters. Evaluated in the
/// animation phase of every frame: each layer's clip advances by the frame's game time
/// × `speed` × the state's speed, the clip's animation events that were passed fire (each once
/// per pass, also when a long frame jumps over them), then the first transition of the state
/// whose conditions hold is taken. Events call the operation of their name on every component of
/// this object that registers it (MethodRegistry::InvokeOnObject).
///
/// Enabling the animator (also taking it from a pool) starts every layer at its default state
/// with the parameters at their defaults.
///
/// States may carry pose clips (AnimatorPose): after the layers advance, each layer's state, or
/// the cross-fade into it, is laid over the layers before it and written to the joints.
class Animator : public ComponentBase<Animator> {
public:
    AnimatorController controller;
    /// Scales the playback of every layer; 0 freezes it.
    float speed = 1.0f;

    void Awake() override { Rebuild(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate();

    /// Replaces the controller and starts again from its defaults.
    void SetController(AnimatorController value);

    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// Switches a layer to a state: "TopMovement.Attack", or a bare "GrenadeThrow" (the first layer
    /// that has it). Without normalizedTime a state that is already playing goes on where it is.
    /// False (logged) for a state that does not exist.
    bool Play(std::string_view path, std::optional<float> normalizedTime = std::nullopt);
    /// Switches with a cross-fade of the given seconds (IsInTransition meanwhile), from the start.
    bool CrossFadeInFixedTime(std::string_view path, float seconds);

    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// -1 when there is no such layer.
    int LayerIndex(std::string_view layerName) const;
    AnimatorStateInfo CurrentState(int layer) const;
    AnimatorStateInfo CurrentState(std::string_view layerName) const;
    /// The layer of path plays its state.
    bool IsInState(std::string_view path) const;
    bool IsInTransition(int layer) const;

    /// Advances every layer by deltaTime seconds (before `speed`); the frame calls it.
    void Evaluate(float deltaTime);

    static const ComponentType<Animator> contentType;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.0f;
    };
    struct LayerRun {
        int state = -1;
        /// Seconds into the state's clip, growing past its length.
        float time = 0.0f;
        /// Not evaluated since entering: an event at the state's very start still fires.
        bool fresh = true;
        /// Counts state changes, so events that switch state stop the rest of the frame's work.
        int generation = 0;
        float fadeLeft = 0.0f;
        float fadeDuration = 0.0f;
        /// The state faded out of, and its time, while fadeLeft runs.
        int previousState = -1;
        float previousTime = 0.0f;
    };
    struct StateAddress {
        int layer = -1;
        int state = -1;
    };
    struct Occurrence {
        float time = 0.0f;
        int event = 0;
    };

    void Rebuild();
    void ApplyPose();
    AnimatorPose::LayerSample SampleOf(int layer, int state, float time) const;
    void EvaluateLayer(int layer, float deltaTime);
    bool FireEvents(int layer, float from, float to, bool inclusive);
    void TakeTransition(int layer);
    bool Holds(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void Enter(int layer, int state, float time, float fade);
    void CallEvent(const AnimationEvent& event);
    std::optional<StateAddress> Find(std::string_view path) const;
    int StateIndex(int layer, std::string_view stateName) const;
    const AnimatorState& StateOf(int layer) const;
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type);
    const Parameter* FindParameter(std::string_view name, AnimatorParameterType type) const;
    void SetValue(std::string_view name, AnimatorParameterType type, float value);
    float GetValue(std::string_view name, AnimatorParameterType type) const;

    std::map<std::string, Parameter, std::less<>> parameters;
    std::vector<LayerRun> layers;
    /// Bumped by SetController, so an event that replaces the controller ends the evaluation.
    int epoch = 0;
    std::set<std::string, std::less<>> unansweredEvents;
    AnimatorPose pose;
    /// The joints are bound once, so re-enabling never takes an animated pose for the rest pose.
    bool poseBound = false;
};

} // namespace ruckus
