/*
 * Drives tweens by stepping an engine in frames of 0.1 s and checks the target's values, the
 * handle's state and how often the completion callback ran. A tween fires once, whether it runs
 * out or is completed by hand, and stays silent if it is killed or its target is destroyed.
 * Callbacks write to locals and fixture members, so frames are run only inside the test bodies.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void Step(int frames) { engine.RunFrames(frames, 0.1f); }

    // Declared first so that the engine exists when GameObject::Create runs for box.
    Engine engine;
    GameObject& box = GameObject::Create("Box");
    Transform& transform = box.GetTransform();
    int completions = 0;
};

TEST_F(TweenTest, ScaleReachesItsTargetAndCompletesOnce) {
    transform.SetLocalScale({0.1f, 0.1f, 0.1f});
    TweenHandle tween = Tween::Scale(transform, {1, 1, 1}, 0.3f).OnComplete([this] { ++completions; });
    Step(1);
    const float partway = transform.LocalScale().x;
    EXPECT_GT(partway, 0.1f);
    EXPECT_LT(partway, 1.0f);
    EXPECT_TRUE(tween.Active());
    // Six frames make 0.6 s, twice the tween's length, so a second firing after the end would be
    // counted.
    Step(5);
    EXPECT_EQ(transform.LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.Active());
}

TEST_F(TweenTest, MoveFollowsTheEase) {
    // Linear easing makes the middle predictable: 5 frames are 0.5 s of 1 s, so x is half of 10.
    Tween::Move(transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFires) {
    TweenHandle tween = Tween::Move(transform, {0, 2, 0}, 5.0f).OnComplete([this] { ++completions; });
    tween.Complete();
    EXPECT_EQ(transform.Position(), Vector3(0, 2, 0));
    EXPECT_EQ(completions, 1);
    // Runs 6 s, past the 5 s length, to show that neither time nor a second Complete fires it
    // again.
    Step(60);
    tween.Complete();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWithoutFiring) {
    TweenHandle tween = Tween::Move(transform, {0, 2, 0}, 1.0f).OnComplete([this] { ++completions; });
    Step(2);
    // Taken before Kill, so a jump caused by Kill itself would fail the test too.
    const Vector3 stoppedAt = transform.Position();
    tween.Kill();
    Step(20);
    EXPECT_EQ(transform.Position(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.Active());
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsSilently) {
    TweenHandle tween = Tween::Scale(transform, {2, 2, 2}, 0.5f).OnComplete([this] { ++completions; });
    Object::Destroy(box);
    Step(10);
    EXPECT_FALSE(tween.Active());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaAndChainsFromTheCallback) {
    auto& image = box.AddComponent<Image>();
    image.color = Color(1, 0, 0, 0);
    // No fade here gives -1, so the value also shows whether the callback ran.
    float alphaAtFirstEnd = -1.0f;
    Tween::Fade(image, 0.75f, 0.6f).OnComplete([&] {
        alphaAtFirstEnd = image.color.a;
        Tween::Fade(image, 0.0f, 0.3f).OnComplete([this] { ++completions; });
    });
    // The first fade needs about 6 of these 8 frames. The second starts inside its callback, and
    // its 0.3 s fit into the frames that are left.
    Step(8);
    EXPECT_FLOAT_EQ(alphaAtFirstEnd, 0.75f);
    EXPECT_FLOAT_EQ(image.color.r, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ColourTweenRunsOnGameTime) {
    auto& image = box.AddComponent<Image>();
    image.color = Color::White;
    Tween::Colour(image, Color(0, 0, 0, 1), 0.5f);
    // At time scale 0, a full second of frames moves the tween nowhere; afterwards 6 frames cover
    // its 0.5 s.
    engine.SetTimeScale(0.0f);
    Step(10);
    EXPECT_EQ(image.color, Color::White);
    engine.SetTimeScale(1.0f);
    Step(6);
    EXPECT_EQ(image.color, Color(0, 0, 0, 1));
}

} // namespace
} // namespace ruckus
