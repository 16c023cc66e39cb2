#pragma once

#include <string>
#include <vector>

namespace ruckus {

// The description of an animator, written in content as the Animator's "controller" field:
//
//     "controller": {
//       "parameters": [{"name": "IsAttack", "type": "Bool"}, {"name": "Fire", "type": "Trigger"}],
//       "layers": [{"name": "TopMovement", "defaultState": "Idle", "states": [
//         {"name": "Idle", "length": 1, "loop": true,
//          "transitions": [{"to": "Attack", "conditions": [{"parameter": "IsAttack", "mode": "If"}]}]},
//         {"name": "Attack", "length": 0.5, "events": [{"function": "ShootEvent", "time": 0.1}],
//          "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}]}]}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// The starting value (0/1 for bools; triggers start unset).
    float defaultValue = 0.0f;
};

/// If/IfNot test bools and triggers; Greater/Less/Equals/NotEqual compare floats and ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    /// A state of the same layer.
    std::string to;
    /// All must hold.
    std::vector<AnimatorCondition> conditions;
    /// The transition waits until the state's normalized time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Seconds of cross-fade into the next state.
    float duration = 0.0f;
};

enum class AnimationEventArg { None, Int, Float, String };

/// Calls the operation `function` on the animator's object when the clip passes `time` seconds.
struct AnimationEvent {
    std::string function;
    float time = 0.0f;
    AnimationEventArg argType = AnimationEventArg::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

struct AnimatorState {
    std::string name;
    /// The clip's length in seconds.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

} // namespace ruckus
