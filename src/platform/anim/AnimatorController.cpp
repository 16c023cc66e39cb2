/*
 * Ties the words used in an animator's content to the enum values and struct members that hold
 * them. The tables are constants that no function here uses, so building them at static
 * initialization is all the work done. They are built from top to bottom, and the order runs from
 * the enums through the small records to the controller, so each table follows those for the types
 * its members hold.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/content/EnumType.h"
#include "platform/content/Field.h"
#include "platform/content/RecordType.h"

namespace ruckus {

namespace {

// The strings are the spelling that content uses, as in "type": "Trigger". Changing one changes
// the content format, while an enumerator can be renamed freely.
const EnumType<AnimatorParameterType> parameterTypes{"AnimatorParameterType",
                                                     {{"Float", AnimatorParameterType::Float},
                                                      {"Int", AnimatorParameterType::Int},
                                                      {"Bool", AnimatorParameterType::Bool},
                                                      {"Trigger", AnimatorParameterType::Trigger}}};

const EnumType<AnimatorConditionMode> conditionModes{"AnimatorConditionMode",
                                                     {{"If", AnimatorConditionMode::If},
                                                      {"IfNot", AnimatorConditionMode::IfNot},
                                                      {"Greater", AnimatorConditionMode::Greater},
                                                      {"Less", AnimatorConditionMode::Less},
                                                      {"Equals", AnimatorConditionMode::Equals},
                                                      {"NotEqual", AnimatorConditionMode::NotEqual}}};

const EnumType<AnimationEventArg> eventArgs{"AnimationEventArg",
                                            {{"None", AnimationEventArg::None},
                                             {"Int", AnimationEventArg::Int},
                                             {"Float", AnimationEventArg::Float},
                                             {"String", AnimationEventArg::String}}};

// defaultValue is bound to a float member whatever the parameter's type, so a bool's start is
// given as 0 or 1.
const RecordType<AnimatorParameter> parameterType{"AnimatorParameter",
                                                  {Field("name", &AnimatorParameter::name),
                                                   Field("type", &AnimatorParameter::type),
                                                   Field("defaultValue", &AnimatorParameter::defaultValue)}};

const RecordType<AnimatorCondition> conditionType{"AnimatorCondition",
                                                  {Field("parameter", &AnimatorCondition::parameter),
                                                   Field("mode", &AnimatorCondition::mode),
                                                   Field("threshold", &AnimatorCondition::threshold)}};

// The two times differ in unit: exitTime counts passes of the clip, duration counts seconds. For a
// state of length 0.5, an exitTime of 1 is reached 0.5 seconds into the clip, and a duration of
// 0.1 then fades for 0.1 seconds.
const RecordType<AnimatorTransition> transitionType{
    "AnimatorTransition",
    {Field("to", &AnimatorTransition::to), Field("conditions", &AnimatorTransition::conditions),
     Field("hasExitTime", &AnimatorTransition::hasExitTime), Field("exitTime", &AnimatorTransition::exitTime),
     Field("duration", &AnimatorTransition::duration)}};

const RecordType<AnimationEvent> eventType{
    "AnimationEvent",
    {Field("function", &AnimationEvent::function), Field("time", &AnimationEvent::time),
     Field("argType", &AnimationEvent::argType), Field("intParameter", &AnimationEvent::intParameter),
     Field("floatParameter", &AnimationEvent::floatParameter),
     Field("stringParameter", &AnimationEvent::stringParameter)}};

// rotation is three Euler angles and not a quaternion. AnimatorPose blends them number by number,
// so keys of 0 and 360 degrees make a full turn.
const RecordType<PoseKey> poseKeyType{"PoseKey",
                                      {Field("time", &PoseKey::time), Field("rotation", &PoseKey::rotation),
                                       Field("position", &PoseKey::position)}};

const RecordType<PoseTrack> poseTrackType{"PoseTrack",
                                          {Field("bone", &PoseTrack::bone), Field("keys", &PoseTrack::keys)}};

// A motion has no length or loop of its own; its tracks are sampled with those of the state that
// holds it.
const RecordType<BlendMotion> blendMotionType{
    "BlendMotion", {Field("threshold", &BlendMotion::threshold), Field("tracks", &BlendMotion::tracks)}};

// Both tracks and motions can be filled in, but AnimatorPose samples the tracks only while motions
// is empty.
const RecordType<AnimatorState> stateType{
    "AnimatorState",
    {Field("name", &AnimatorState::name), Field("length", &AnimatorState::length),
     Field("loop", &AnimatorState::loop), Field("speed", &AnimatorState::speed),
     Field("events", &AnimatorState::events), Field("transitions", &AnimatorState::transitions),
     Field("tracks", &AnimatorState::tracks), Field("blendParameter", &AnimatorState::blendParameter),
     Field("motions", &AnimatorState::motions)}};

const RecordType<AnimatorLayer> layerType{"AnimatorLayer",
                                          {Field("name", &AnimatorLayer::name),
                                           Field("defaultState", &AnimatorLayer::defaultState),
                                           Field("states", &AnimatorLayer::states)}};

// The order of layers carries meaning: AnimatorPose lays each one over the result of those added
// before it.
const RecordType<AnimatorController> controllerType{
    "AnimatorController",
    {Field("parameters", &AnimatorController::parameters), Field("layers", &AnimatorController::layers)}};

} // namespace

} // namespace ruckus
