/*
 * Feeds raw touch, key and mouse events into InputState and reads the result through the static
 * Input functions, as game code would. Events wait until the engine's next step, which turns them
 * into one consistent picture for that frame: phases, edges, deltas and axis values. When a press
 * and its release arrive between the same two frames, the release is held back a frame so that
 * both can be observed. The tests therefore follow a strict rhythm of events, then Frame, then
 * reads. Axis smoothing depends on the frame length, so its expected numbers belong to kFrame.
 */
#include "platform/input/InputState.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus::test {
namespace {

// Keyboard axes move by 3 per second, so a frame of 0.1 s gives the steps of 0.3 expected below.
constexpr float kFrame = 0.1f;

class InputStateTest : public testing::Test {
protected:
    InputStateTest() { Log::SetPrintLevel(LogType::Error); }

    // Events sent before this call become visible to Input after it. Reads made without a new
    // Frame still show the previous picture.
    void Frame() { engine.Step(kFrame); }

    /// The listed touch with fingerId; fails the test when there is none.
    static const Touch& Finger(int fingerId) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.fingerId == fingerId) {
                return touch;
            }
        }
        ADD_FAILURE() << "no touch with finger id " << fingerId;
        // ADD_FAILURE does not leave the function, so a reference must still be returned. The
        // static object outlives the call.
        static const Touch none;
        return none;
    }

    Engine engine;
    // Declared after engine on purpose: members are initialised in order, and Current needs the
    // engine to exist.
    InputState& input = InputState::Current();
};

TEST_F(InputStateTest, ATouchBeginsMovesRestsAndEnds) {
    // The pair names the touch device and the finger on it. Together they identify a finger, and
    // Input hands out its own small id in their place.
    input.TouchDown({0, 42}, {100, 50});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "finger ids are small, whatever the system's id";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.TouchMove({0, 42}, {110, 60});
    // Both moves fall into one frame. The delta runs from the last frame's position (100, 50) to
    // the final one (130, 55), giving (30, 5), and the point between them is not reported.
    input.TouchMove({0, 42}, {130, 55});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 55));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 5)) << "the frame's moves add up";
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::Zero);
    input.TouchUp({0, 42}, {140, 55});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1) << "an ending touch is listed on its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(140, 55));
    // The ended touch stays listed for just the frame that reports Ended, then it is dropped.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputStateTest, TwoFingersAtOnceKeepTheirIds) {
    input.TouchDown({0, 1001}, {100, 100});
    input.TouchDown({0, 1002}, {900, 100});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Looked up by finger id and not by index, so the test does not depend on the order of the
    // list.
    EXPECT_EQ(Finger(0).position, Vector2(100, 100));
    EXPECT_EQ(Finger(1).position, Vector2(900, 100));
    input.TouchMove({0, 1002}, {880, 150});
    Frame();
    EXPECT_EQ(Finger(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(1).deltaPosition, Vector2(-20, 50));
    input.TouchUp({0, 1001}, {100, 100});
    input.TouchMove({0, 1002}, {860, 150});
    Frame();
    EXPECT_EQ(Finger(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1).phase, TouchPhase::Moved);
    // The finger number is the same as before but the device differs, so this is a new finger. Id
    // 0 became free when the ended touch left the list, while the other finger holds on to id 1.
    input.TouchDown({1, 1001}, {300, 300});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Finger(1).position, Vector2(860, 150)) << "the remaining finger keeps its id";
    EXPECT_EQ(Finger(0).phase, TouchPhase::Began) << "a new finger takes the lowest free id";
    EXPECT_EQ(Finger(0).position, Vector2(300, 300));
}

TEST_F(InputStateTest, ATapBetweenTwoFramesIsSeenOnBoth) {
    // Four events arrive before one frame. The first frame shows Began at (10, 10), the second
    // Ended at (12, 11) with a delta of (2, 1), and the second press of the same finger waits for
    // the third. Merging them at once would lose the tap.
    input.TouchDown({0, 5}, {10, 10});
    input.TouchMove({0, 5}, {12, 10});
    input.TouchUp({0, 5}, {12, 11});
    input.TouchDown({0, 5}, {40, 40});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 11));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 1));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1) << "the same finger's next touch starts after the first ended";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 40));
}

TEST_F(InputStateTest, EventsForUnknownFingersAreIgnored) {
    // A move, an up or a cancel without an earlier down must not create a touch.
    input.TouchMove({0, 3}, {1, 1});
    input.TouchUp({0, 3}, {1, 1});
    input.TouchCancel({0, 3});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputStateTest, KeysHaveDownAndUpEdges) {
    input.KeyDown(KeyCode::E);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    // Systems may report a held key as pressed again. The down edge comes from the change from up
    // to held, so this adds none.
    input.KeyDown(KeyCode::E);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E)) << "a held key goes down once";
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    input.KeyUp(KeyCode::E);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
    // None and Count name no real key, and both read as not pressed.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputStateTest, AQuickPressIsDownOnOneFrameAndUpOnTheNext) {
    input.KeyDown(KeyCode::Space);
    // The release arrives before the press has been shown, so it is put off until the next frame.
    // Keys and mouse buttons follow the same rule, and Space is the key behind the Jump button.
    input.KeyUp(KeyCode::Space);
    input.MouseButtonDown(0);
    input.MouseButtonUp(0);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputStateTest, TheMouseReportsPositionButtonsAndAxes) {
    input.MouseMove({200, 100});
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 100));
    // There is no earlier position to compare with, so the jump to x = 200 does not count as
    // movement.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the first report is no movement";
    input.MouseMove({230, 90});
    input.MouseButtonDown(1);
    input.MouseWheel(-2);
    Frame();
    // The axes count 0.1 per pixel and per wheel notch: 30 pixels give 3, -10 pixels give -1 and
    // -2 notches give -0.2. Raw and plain mouse axes use the same scale, with no smoothing.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.2f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A button number out of range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    // Movement and wheel belong to a single frame and fall back to 0, while the held button stays
    // down.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputStateTest, KeyboardAxesAreRawAndSmoothed) {
    // One row is one frame: the keys that change before it, then the raw and the smoothed value
    // expected after it.
    struct Step {
        std::vector<KeyCode> press;
        std::vector<KeyCode> release;
        float raw;
        float smoothed;
    };
    // The smoothed value moves 0.3 a frame towards the raw one and stops at 1. D and LeftArrow
    // together cancel to a raw 0, so it falls from 1 to 0.7. When D is let go the raw value is -1,
    // and the smoothed one does not pass through 0.4: it snaps to 0 on the change of sign and
    // takes its step, landing on -0.3.
    const std::vector<Step> steps = {
        {{KeyCode::D}, {}, 1.0f, 0.3f},
        {{}, {}, 1.0f, 0.6f},
        {{}, {}, 1.0f, 0.9f},
        {{}, {}, 1.0f, 1.0f},
        {{KeyCode::LeftArrow}, {}, 0.0f, 0.7f},
        {{}, {KeyCode::D}, -1.0f, -0.3f},
        {{}, {KeyCode::LeftArrow}, 0.0f, 0.0f},
        {{KeyCode::RightArrow}, {}, 1.0f, 0.3f},
        {{}, {KeyCode::RightArrow}, 0.0f, 0.0f},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const KeyCode key : steps[i].press) {
            input.KeyDown(key);
        }
        for (const KeyCode key : steps[i].release) {
            input.KeyUp(key);
        }
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw) << "step " << i;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].smoothed, 1e-5f) << "step " << i;
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(InputStateTest, VerticalAxisFollowsWAndSAndTheArrows) {
    const std::vector<std::pair<KeyCode, float>> cases = {
        {KeyCode::W, 1.0f}, {KeyCode::UpArrow, 1.0f}, {KeyCode::S, -1.0f}, {KeyCode::DownArrow, -1.0f}};
    for (const auto& [key, raw] : cases) {
        input.KeyDown(key);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), raw);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
        input.KeyUp(key);
        // The first frame takes in the release and the second lets its up edge pass, so the next
        // key starts from rest.
        Frame();
        Frame();
    }
}

TEST_F(InputStateTest, SmoothingRunsWhileTheGameIsPaused) {
    // With a time scale of 0 game time stands still. The axis still reaches 0.3, so the smoothing
    // has to use the unscaled frame time.
    engine.SetTimeScale(0.0f);
    input.KeyDown(KeyCode::W);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputStateTest, UnknownNamesReadAsNothing) {
    // Space is held, so the false result for "jump" comes from the spelling and not from an idle
    // key: names are case-sensitive.
    input.KeyDown(KeyCode::Space);
    Frame();
    EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Z"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("jump"));
}

TEST_F(InputStateTest, ReleaseAllLetsGoOfEverything) {
    input.KeyDown(KeyCode::W);
    input.MouseButtonDown(0);
    input.TouchDown({0, 1}, {5, 5});
    Frame();
    // Keys and buttons get a normal up edge, but the touch ends as Canceled, so game code can tell
    // it from a finger that was lifted.
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    // Like an ended touch, a canceled one is listed for one frame before it goes.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(InputStateTest, AnEventSourceFeedsTheFrameItRunsIn) {
    int calls = 0;
    // The source runs once in each step, before that step's input is worked out. The key pressed
    // in the second call is therefore down in the second frame and not in a third. The
    // subscription is held in a local so that it lasts through both.
    const Subscription source = input.AddEventSource([&] {
        ++calls;
        if (calls == 2) {
            input.KeyDown(KeyCode::R);
        }
    });
    Frame();
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
}

TEST_F(InputStateTest, EachEngineHasItsOwnInput) {
    input.KeyDown(KeyCode::W);
    Frame();
    // Creating and stepping a second engine does not make it the current one. Input reads from it
    // just inside the EngineScope and returns to the first engine when the block ends.
    Engine other;
    other.Step(kFrame);
    {
        const EngineScope scope(other);
        EXPECT_FALSE(Input::GetKey(KeyCode::W));
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::IsMobile());
}

} // namespace
} // namespace ruckus::test
