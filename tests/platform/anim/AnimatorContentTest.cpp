/*
 * Loads animator controllers from template text and checks what the content system makes of them.
 * The first test writes a template, builds the engine, spawns the loaded object through the pool
 * and steps it until an animation event calls a method on a sibling component. The second one
 * loads a template with a bad value and expects no object and a content error.
 */
#include "platform/anim/Animator.h"

#include "../content/ContentTestEngine.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

// The particle effect has playOnEnable off, so the Attack state's event, which names the function
// Play, is what starts it. The event names no component: the call has to find the sibling that has
// such a method.
constexpr const char* kCharacter = R"({
  "components": [{"type": "Animator", "speed": 2, "controller": {
    "parameters": [{"name": "IsAttack", "type": "Bool"}, {"name": "WeaponIndex", "type": "Int", "defaultValue": 2}],
    "layers": [
      {"name": "TopMovement", "defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": true,
         "transitions": [{"to": "Attack", "conditions": [{"parameter": "IsAttack", "mode": "If"}], "duration": 0.1}]},
        {"name": "Attack", "length": 0.5, "loop": true,
         "events": [{"function": "Play", "time": 0.2}]}]}]}},
    {"type": "ParticleEffect", "playOnEnable": false, "loop": true}]
})";

class AnimatorContentTest : public ContentTest {};

TEST_F(AnimatorContentTest, AControllerWrittenInATemplateRunsAndCallsSiblings) {
    folder.Write("templates/Hero.json", kCharacter);
    MakeEngine();
    GameObject* original = Resources::Load("Hero");
    ASSERT_NE(original, nullptr) << testing::PrintToString(ContentErrors());
    GameObject& hero = ObjectPool::Current().Spawn(*original, {}, Quaternion::Identity);
    auto& animator = *hero.GetComponent<Animator>();
    EXPECT_EQ(animator.GetInteger("WeaponIndex"), 2);
    // Speed 2 doubles the time: the first step plays 0.1 s, enough to enter Attack but not to
    // reach its event at 0.2 s, and the second step plays 0.3 s and passes it.
    animator.SetBool("IsAttack", true);
    engine->Step(0.05f);
    EXPECT_TRUE(animator.IsInState("TopMovement.Attack"));
    EXPECT_FALSE(hero.GetComponent<ParticleEffect>()->IsPlaying());
    engine->Step(0.15f);
    EXPECT_TRUE(hero.GetComponent<ParticleEffect>()->IsPlaying());
}

TEST_F(AnimatorContentTest, AWrongParameterTypeIsAContentFault) {
    folder.Write(
        "templates/Broken.json",
        R"({"components": [{"type": "Animator", "controller": {"parameters": [{"name": "X", "type": "Colour"}]}}]})");
    MakeEngine();
    // One unknown parameter type fails the whole template, not just its animator.
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_FALSE(ContentErrors().empty());
}

} // namespace
} // namespace ruckus::test
