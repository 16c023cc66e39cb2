#pragma once

#include "platform/math/Vector3.h"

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
//
// A state may move joints below the animator's object: its "tracks" (or, blended by a float
// parameter, the tracks of its "motions") key each bone's turn and shift away from its rest pose:
//
//     {"name": "Locomotion", "length": 1, "loop": true, "blendParameter": "Speed_f", "motions": [
//       {"threshold": 0.5, "tracks": []},
//       {"threshold": 1, "tracks": [{"bone": "Legs/LegLeft", "keys": [
//         {"time": 0, "rotation": [38, 0, 0]}, {"time": 0.5, "rotation": [-38, 0, 0]},
//         {"time": 1, "rotation": [38, 0, 0]}]}]}]}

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

/// A joint's pose at one moment of a clip, as offsets from the joint's rest pose (its pose in the
/// template): Euler degrees turned after the rest rotation, and units added to the rest position.
struct PoseKey {
    float time = 0.0f;
    Vector3 rotation;
    Vector3 position;
};

/// One joint through a clip. `bone` is the joint's path below the animator's object ("" is the
/// object itself); keys in order of time, eased between.
struct PoseTrack {
    std::string bone;
    std::vector<PoseKey> keys;
};

/// One clip of a state that blends its clips by a float parameter.
struct BlendMotion {
    float threshold = 0.0f;
    std::vector<PoseTrack> tracks;
};

struct AnimatorState {
    std::string name;
    /// The clip's length in seconds.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
    /// The clip's joints. The joints that a layer's state moves override those of the layers
    /// before it; a cross-fade blends from the state left.
    std::vector<PoseTrack> tracks;
    /// With motions, the state plays those clips instead of its tracks, blending the two whose
    /// thresholds enclose the float parameter `blendParameter` (a joint one of them leaves out
    /// counts as at rest).
    std::string blendParameter;
    std::vector<BlendMotion> motions;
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
