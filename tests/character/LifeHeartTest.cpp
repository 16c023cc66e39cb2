/*
 * Steps an engine by hand to follow the scale of a LifeHeart from zero up to the scale its object
 * had when the component was added.
 */
#include "character/LifeHeart.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(LifeHeartTest, GrowsFromNothingToItsTemplateScaleInTwoSeconds) {
    Engine engine({.name = "heart"});
    GameObject& heart = GameObject::Create("Heart");
    heart.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    heart.AddComponent<LifeHeart>();
    // The first step only sets the scale to zero; growth is counted from the second.
    engine.Step(0.25f);
    EXPECT_EQ(heart.GetTransform().LocalScale(), Vector3::Zero);
    engine.Step(0.25f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 2.0f * 0.25f / 2.0f, 1e-5f);
    // Four counted steps make 1 s of the 2 s, hence half of the scale 2.
    engine.RunFrames(3, 0.25f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().y, 2.0f * 1.0f / 2.0f, 1e-5f);
    // Ten more steps pass the two seconds, so this also checks that growth stops at the template
    // scale.
    engine.RunFrames(10, 0.25f);
    EXPECT_EQ(heart.GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

} // namespace
} // namespace ruckus
