/*
 * Exercises the animator's state machine: parameters, transitions, triggers, Play and cross-fades,
 * playback speed and animation events. A controller with three layers is built in code and run on
 * an object whose sibling component writes down each event it receives. Tests set parameters or
 * call Play, run frames of a chosen length and then read the current state or the recorded calls.
 * Parameter changes take effect on the next step, while Play and CrossFadeInFixedTime switch at
 * once.
 */
#include "platform/anim/Animator.h"

#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// Stands in for the component next to the animator that answers animation events.
class EventsProbe : public ComponentBase<EventsProbe> {
public:
    std::vector<std::string> calls;
    Animator* animator = nullptr;

    void ShootEvent() { calls.push_back("shoot"); }
    void OnStep(int foot) { calls.push_back("step " + std::to_string(foot)); }
    void OnSound(const std::string& name) { calls.push_back("sound " + name); }
    // Switches state from inside an event call, while the animator is still working through the
    // frame that fired it.
    void JumpToIdle() {
        calls.push_back("jump");
        animator->Play("Top.Idle");
    }
};

// Registers the probe's methods under the names that the events use; an event holds only a
// function name, so a method missing here would not be found.
const ComponentType<EventsProbe> probeType{
    "AnimatorTestEventsProbe",
    {},
    {Method("ShootEvent", &EventsProbe::ShootEvent), Method("OnStep", &EventsProbe::OnStep),
     Method("OnSound", &EventsProbe::OnSound), Method("JumpToIdle", &EventsProbe::JumpToIdle)}};

// The threshold matters only for the comparing modes Greater and Less; If and IfNot leave it at 0.
AnimatorCondition When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
    return {std::move(parameter), mode, threshold};
}

AnimationEvent At(std::string function, float time) {
    AnimationEvent event;
    event.function = std::move(function);
    event.time = time;
    return event;
}

/// A character-like controller: locomotion on Base, attacks and reloads on Top, and Death.
AnimatorController CharacterController() {
    AnimatorState idle{"Idle", 1.0f, true, 1.0f, {}, {}};
    // The order of these two transitions counts: when IsAttack and Reload are both set, the one to
    // Attack is taken because it comes first.
    idle.transitions.push_back({"Attack", {When("IsAttack", AnimatorConditionMode::If)}, false, 1.0f, 0.1f});
    idle.transitions.push_back({"Reload", {When("Reload", AnimatorConditionMode::If)}, false, 1.0f, 0.0f});
    AnimatorState attack{"Attack", 0.5f, true, 1.0f, {At("ShootEvent", 0.2f)}, {}};
    attack.transitions.push_back(
        {"Idle", {When("IsAttack", AnimatorConditionMode::IfNot)}, false, 1.0f, 0.0f});
    AnimatorState reload{"Reload", 1.0f, false, 1.0f, {}, {}};
    // No conditions, only an exit time of 1, which is a share of the state's length: Reload leaves
    // by itself once it has played through.
    reload.transitions.push_back({"Idle", {}, true, 1.0f, 0.0f});
    // The first event leaves this state, so the second one, 0.1 s later, must not fire even when a
    // single frame covers both.
    AnimatorState jump{"Jump", 1.0f, false, 1.0f, {At("JumpToIdle", 0.5f), At("ShootEvent", 0.6f)}, {}};

    AnimatorState stand{"Stand", 1.0f, true, 1.0f, {}, {}};
    stand.transitions.push_back(
        {"Run", {When("Speed_f", AnimatorConditionMode::Greater, 0.5f)}, false, 1.0f, 0.0f});
    AnimatorState run{"Run", 1.0f, true, 1.0f, {}, {}};
    run.transitions.push_back(
        {"Stand", {When("Speed_f", AnimatorConditionMode::Less, 0.5f)}, false, 1.0f, 0.0f});
    AnimatorState swim{"Swim", 1.0f, true, 1.0f, {}, {}};
    AnimatorState alive{"Alive", 1.0f, true, 1.0f, {}, {}};
    AnimatorState death{"Death", 2.0f, false, 1.0f, {}, {}};

    AnimatorController controller;
    controller.parameters = {{"Speed_f", AnimatorParameterType::Float, 0.0f},
                             {"WeaponIndex", AnimatorParameterType::Int, 0.0f},
                             {"IsAttack", AnimatorParameterType::Bool, 0.0f},
                             {"Reload", AnimatorParameterType::Trigger, 0.0f}};
    // Tests also address layers by position: Base is 0, Top is 1 and Death is 2, with the Death
    // state at index 1 of its layer.
    controller.layers = {{"Base", "Stand", {stand, run, swim}},
                         {"Top", "Idle", {idle, attack, reload, jump}},
                         {"Death", "Alive", {alive, death}}};
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Log::SetPrintLevel(LogType::Error);
        animator.SetController(CharacterController());
        probe.animator = &animator;
    }

    void Step(int frames, float seconds = 0.1f) { engine.RunFrames(frames, seconds); }
    std::string Top() const { return animator.CurrentState("Top").name; }

    // Some tests step long frames on purpose; the clock must not clamp them.
    Engine engine{{.name = "animator-test", .maximumDeltaTime = 10.0f}};
    // Members are built in the order they are declared, so the engine exists before the object,
    // and the object before its components.
    GameObject& object = GameObject::Create("Character");
    Animator& animator = object.AddComponent<Animator>();
    EventsProbe& probe = object.AddComponent<EventsProbe>();
};

TEST_F(AnimatorTest, StartsEveryLayerAtItsDefaultState) {
    EXPECT_EQ(animator.CurrentState("Base").fullPath, "Base.Stand");
    EXPECT_EQ(animator.CurrentState(1).fullPath, "Top.Idle");
    EXPECT_TRUE(animator.IsInState("Death.Alive"));
    // An unknown layer gives a state with an empty name instead of failing.
    EXPECT_EQ(animator.CurrentState("Missing").name, "");
}

TEST_F(AnimatorTest, ParametersKeepTheirKind) {
    animator.SetFloat("Speed_f", 0.75f);
    animator.SetInteger("WeaponIndex", 3);
    animator.SetBool("IsAttack", true);
    // Setting a Bool parameter through SetFloat changes nothing, so IsAttack still reads true
    // below.
    animator.SetFloat("IsAttack", 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed_f"), 0.75f);
    EXPECT_EQ(animator.GetInteger("WeaponIndex"), 3);
    EXPECT_TRUE(animator.GetBool("IsAttack"));
    EXPECT_TRUE(animator.HasParameter("Reload", AnimatorParameterType::Trigger));
    EXPECT_FALSE(animator.HasParameter("Reload", AnimatorParameterType::Bool));
    EXPECT_FALSE(animator.HasParameter("Death_b", AnimatorParameterType::Bool));
}

TEST_F(AnimatorTest, FloatAndBoolParametersDriveTransitions) {
    animator.SetFloat("Speed_f", 1.0f);
    animator.SetBool("IsAttack", true);
    // Base changes with no blend time, while Top blends into Attack over 0.1 s. The new state
    // counts as current from the start of the blend, so Top already reports Attack while
    // IsInTransition is true; the next step ends the blend.
    Step(1);
    EXPECT_EQ(animator.CurrentState("Base").name, "Run");
    EXPECT_EQ(Top(), "Attack");
    EXPECT_TRUE(animator.IsInTransition(1));
    Step(1);
    EXPECT_FALSE(animator.IsInTransition(1));
    animator.SetFloat("Speed_f", 0.0f);
    animator.SetBool("IsAttack", false);
    Step(1);
    EXPECT_EQ(animator.CurrentState("Base").name, "Stand");
    EXPECT_EQ(Top(), "Idle");
}

// Step 1 enters Reload, which lasts 1 s. After 8 more steps it is at 0.8 s and still running, and
// after another 4 it has passed its end and gone to Idle. The last 5 steps show that the trigger
// was used up, as a trigger still set would start Reload again.
TEST_F(AnimatorTest, ATriggerIsConsumedOnceAndAnExitTimeEndsTheState) {
    animator.SetTrigger("Reload");
    Step(1);
    EXPECT_EQ(Top(), "Reload");
    Step(8);
    EXPECT_EQ(Top(), "Reload");
    Step(4);
    EXPECT_EQ(Top(), "Idle");
    Step(5);
    EXPECT_EQ(Top(), "Idle");
}

// Attack wins the first step and leaves the trigger untouched. The next step returns to Idle and
// the one after that takes the waiting trigger, so a layer makes one such change per step here.
TEST_F(AnimatorTest, AnUnusedTriggerStaysSetUntilReset) {
    animator.SetBool("IsAttack", true);
    animator.SetTrigger("Reload");
    Step(1);
    EXPECT_EQ(Top(), "Attack");
    animator.SetBool("IsAttack", false);
    Step(1);
    EXPECT_EQ(Top(), "Idle");
    Step(1);
    EXPECT_EQ(Top(), "Reload");

    animator.Play("Top.Idle");
    animator.SetTrigger("Reload");
    animator.ResetTrigger("Reload");
    Step(3);
    EXPECT_EQ(Top(), "Idle");
}

TEST_F(AnimatorTest, PlayFindsLayerQualifiedAndBareStateNames) {
    EXPECT_TRUE(animator.Play("Death.Death"));
    EXPECT_EQ(animator.CurrentState("Death").name, "Death");
    // A bare name is looked up across the layers and Swim is found on Base. A qualified name is
    // looked up in its own layer alone, so Top.Swim fails, and a failed Play leaves the running
    // state as it was.
    EXPECT_TRUE(animator.Play("Swim"));
    EXPECT_EQ(animator.CurrentState("Base").name, "Swim");
    EXPECT_FALSE(animator.Play("Top.Swim"));
    EXPECT_FALSE(animator.Play("Nowhere"));
    EXPECT_EQ(Top(), "Idle");
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATime) {
    animator.Play("Death.Death");
    Step(5);
    animator.Play("Death.Death");
    // Five steps are 0.5 s of a 2 s state, so 0.25. The second Play did not restart it; passing a
    // time, even 0, does.
    EXPECT_NEAR(animator.CurrentState("Death").normalizedTime, 0.25f, 1e-4f);
    animator.Play("Death.Death", 0.0f);
    EXPECT_FLOAT_EQ(animator.CurrentState("Death").normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, CrossFadeSwitchesAndBlendsForItsSeconds) {
    EXPECT_TRUE(animator.CrossFadeInFixedTime("Death.Death", 0.3f));
    EXPECT_TRUE(animator.IsInState("Death.Death"));
    // The fade lasts 0.3 s: still running at 0.2 s, over at 0.4 s. The state itself was switched
    // before the first step.
    Step(2);
    EXPECT_TRUE(animator.IsInTransition(animator.LayerIndex("Death")));
    Step(2);
    EXPECT_FALSE(animator.IsInTransition(animator.LayerIndex("Death")));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
    animator.Play("Death.Death");
    animator.speed = 0.5f;
    Step(4);
    // 4 steps of 0.1 s at half speed play 0.2 s of the 2 s state, so 0.1.
    EXPECT_NEAR(animator.CurrentState("Death").normalizedTime, 0.1f, 1e-4f);
    animator.speed = 0.0f;
    Step(4);
    EXPECT_NEAR(animator.CurrentState("Death").normalizedTime, 0.1f, 1e-4f);
}

// The event lies at 0.2 s of a 0.5 s loop. The first step only enters Attack, the second reaches
// 0.1 s and the third 0.2 s, where it fires. Three more steps reach 0.5 s without a new hit, and
// the last three pass 0.7 s, the same moment in the second pass.
TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
    animator.SetBool("IsAttack", true);
    Step(1);
    Step(1);
    EXPECT_TRUE(probe.calls.empty());
    Step(1);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"shoot"});
    Step(3);
    EXPECT_EQ(probe.calls.size(), 1u);
    Step(3);
    EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(AnimatorTest, ABigFrameFiresEveryPassItJumpsOver) {
    animator.Play("Top.Attack");
    // From 0 to 1.6 s the loop passes the event at 0.2, 0.7 and 1.2 s; the next would be at 1.7 s.
    // This needs the engine's raised limit on frame time.
    Step(1, 1.6f);
    EXPECT_EQ(probe.calls.size(), 3u);
}

TEST_F(AnimatorTest, AnEventAtTheStartOfAStateFires) {
    AnimatorController controller = CharacterController();
    // One event lies at the very start and one at the very end of Death. Both edges count, and
    // since the state doesn't loop, running on past its end for another second fires neither of
    // them again.
    controller.layers[2].states[1].events = {At("ShootEvent", 0.0f), At("ShootEvent", 2.0f)};
    animator.SetController(controller);
    animator.Play("Death.Death");
    Step(1);
    EXPECT_EQ(probe.calls.size(), 1u);
    Step(30);
    EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(AnimatorTest, EventsPassTheirArgument) {
    AnimatorController controller = CharacterController();
    AnimationEvent step = At("OnStep", 0.5f);
    step.argType = AnimationEventArg::Int;
    step.intParameter = 2;
    AnimationEvent sound = At("OnSound", 1.0f);
    sound.argType = AnimationEventArg::String;
    sound.stringParameter = "fall";
    // Listed out of time order on purpose: the calls come back sorted by time, 0.5 s before 1 s.
    // The event at 0.1 s names a function no sibling has and is passed over without stopping the
    // others.
    controller.layers[2].states[1].events = {sound, step, At("NobodyListens", 0.1f)};
    animator.SetController(controller);
    animator.Play("Death.Death");
    Step(1, 3.0f);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"step 2", "sound fall"}));
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    animator.Play("Top.Jump");
    Step(1, 1.0f);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"jump"});
    EXPECT_EQ(Top(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    animator.Play("Death.Death");
    animator.SetEnabled(false);
    Step(5);
    animator.SetEnabled(true);
    // Switching off and on takes the layers back to their default states, so the Death played
    // before is gone and the next one counts from 0 again: 0.5 s of 2 s.
    EXPECT_TRUE(animator.IsInState("Death.Alive"));
    animator.Play("Death.Death");
    Step(5);
    EXPECT_NEAR(animator.CurrentState("Death").normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyStartsFromTheDefaults) {
    animator.Play("Death.Death");
    animator.SetBool("IsAttack", true);
    // Instantiating a component copies its whole object, so the copy has a probe of its own. It
    // keeps the controller but not the running state or the changed parameters.
    Animator& copy = Object::Instantiate(animator);
    EXPECT_TRUE(copy.IsInState("Death.Alive"));
    EXPECT_FALSE(copy.GetBool("IsAttack"));
    copy.Play("Top.Attack");
    Step(1, 0.25f);
    EXPECT_EQ(copy.GetComponent<EventsProbe>()->calls, std::vector<std::string>{"shoot"});
}

} // namespace
} // namespace ruckus
