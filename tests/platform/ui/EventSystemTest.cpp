/*
 * Feeds touches and mouse buttons into InputState, steps the engine so that EventSystem routes
 * them, and compares the recorded handler calls in order. Input positions are in screen pixels
 * while controls are placed in canvas units, so each position is twice the canvas value. The tests
 * cover hit areas, overlapping controls, several fingers, the mouse, and the hand-over from a text
 * field to a button.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus::test {
namespace {

/// A 1280 x 720 canvas on a 2560 x 1440 screen (scale 2), with controls placed in canvas units.
class EventSystemTest : public testing::Test {
protected:
    EventSystemTest() {
        Log::SetPrintLevel(LogType::Error);
        Screen::SetSize(2560, 1440);
        // Touches act as pointers in mobile mode; the mouse tests switch it off again.
        Input::SetMobile(true);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
    }

    /// A control of size 200 x 200 canvas units whose centre is at centre, from the bottom-left corner.
    GameObject& Control(const std::string& name, Vector2 centre, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        // Without a parent the control goes straight onto the canvas; with one, its centre counts
        // from that parent's bottom-left corner.
        object.GetTransform().SetParent(&(parent != nullptr ? *parent : canvas).GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors in one corner nothing stretches, so sizeDelta is the full size.
        rect.anchorMin = rect.anchorMax = Vector2{};
        rect.anchoredPosition = centre;
        rect.sizeDelta = {200.0f, 200.0f};
        object.AddComponent<Image>();
        return object;
    }

    void Record(GameObject& object, const std::string& name) {
        // PointerEvents does more than record: it makes the object one that EventSystem::HandlerAt
        // can return.
        auto& events = object.AddComponent<PointerEvents>();
        // The name is captured by value because the handlers run long after this call has
        // returned.
        subscriptions.push_back(
            events.onPointerDown.AddListener([this, name] { calls.push_back(name + " down"); }));
        subscriptions.push_back(
            events.onPointerUp.AddListener([this, name] { calls.push_back(name + " up"); }));
        subscriptions.push_back(
            events.onClick.AddListener([this, name] { calls.push_back(name + " click"); }));
    }

    void Frame() { engine.Step(0.02f); }

    Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    std::vector<std::string> calls;
    // Declared last and so destroyed first, before the list the handlers write to and before the
    // engine.
    std::vector<Subscription> subscriptions;
};

TEST_F(EventSystemTest, ControlsAreHitWhereTheyAreDrawnOnAScaledScreen) {
    GameObject& control = Control("A", {300.0f, 200.0f});
    Frame();
    const auto rect = RectUtil::ScreenRect(*control.GetComponent<RectTransform>());
    ASSERT_TRUE(rect);
    // The centre (300, 200) and size 200 span x 200 to 400 and y 100 to 300 in canvas units, which
    // doubles to 400 to 800 and 200 to 600 pixels.
    EXPECT_FLOAT_EQ(rect->x, 400.0f);
    EXPECT_FLOAT_EQ(rect->y, 200.0f);
    EXPECT_FLOAT_EQ(rect->width, 400.0f);
    // The point is 10 pixels inside the corner, but so far the control has only an Image, which
    // doesn't handle pointers.
    EXPECT_EQ(EventSystem::HandlerAt({410.0f, 210.0f}), nullptr) << "only controls that handle pointers";
    Record(control, "A");
    EXPECT_EQ(EventSystem::HandlerAt({410.0f, 210.0f}), &control);
    // 10 pixels left of the edge at 400.
    EXPECT_EQ(EventSystem::HandlerAt({390.0f, 210.0f}), nullptr);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePressAndAPlainLabelOnTopPassesItToItsControl) {
    GameObject& below = Control("Below", {300.0f, 300.0f});
    GameObject& above = Control("Above", {350.0f, 300.0f});
    // Centred on its 200 x 200 parent and of the same size, so it covers all of Above. It has no
    // handlers of its own.
    Control("Label", {100.0f, 100.0f}, &above);
    Record(below, "below");
    Record(above, "above");
    // Pixel (700, 600) is canvas point (350, 300), which lies in Below (x 200 to 400), Above (x
    // 250 to 450) and the label alike.
    InputState::Current().TouchDown({0, 1}, {700.0f, 600.0f});
    Frame();
    InputState::Current().TouchUp({0, 1}, {700.0f, 600.0f});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"above down", "above up", "above click"}));
}

TEST_F(EventSystemTest, EachFingerPressesItsOwnControlAndAReleaseElsewhereDoesNotClick) {
    GameObject& left = Control("Left", {200.0f, 200.0f});
    GameObject& right = Control("Right", {900.0f, 200.0f});
    Record(left, "left");
    Record(right, "right");
    int clicks = 0;
    // The same object carries a Button and PointerEvents, and one press must reach both.
    const Subscription clicked = right.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    InputState& input = InputState::Current();
    input.TouchDown({0, 1}, {400.0f, 400.0f});
    input.TouchDown({0, 2}, {1800.0f, 400.0f});
    Frame();
    // (1500, 1200) lies outside both controls. The finger still belongs to the left one, which
    // gets its "up" there but no click.
    input.TouchMove({0, 1}, {1500.0f, 1200.0f});
    Frame();
    input.TouchUp({0, 1}, {1500.0f, 1200.0f});
    input.TouchUp({0, 2}, {1800.0f, 400.0f});
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"left down", "right down", "left up", "right up", "right click"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ThePressedFingerIsKnownWhileItsPressIsRouted) {
    GameObject& control = Control("A", {300.0f, 300.0f});
    std::vector<int> fingers;
    const Subscription pressed = control.AddComponent<PointerEvents>().onPointerDown.AddListener([&] {
        const auto& pointer = EventSystem::Current().RoutedPointer();
        // -100 marks a call without a routed pointer, so that case can't pass for a finger id.
        fingers.push_back(pointer ? pointer->pointerId : -100);
    });
    InputState& input = InputState::Current();
    // The first finger lands outside the control, which starts at pixel 400. The ids seen by
    // handlers are 0 and 1, not the 7 and 8 given here.
    input.TouchDown({0, 7}, {50.0f, 50.0f});
    input.TouchDown({0, 8}, {600.0f, 600.0f});
    Frame();
    EXPECT_EQ(fingers, std::vector<int>{1}) << "the second finger, finger id 1, pressed the control";
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(1));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(0));
    // The routed pointer is set only during routing and is empty again after the frame.
    EXPECT_FALSE(EventSystem::Current().RoutedPointer());
}

TEST_F(EventSystemTest, OnDesktopTheLeftMouseButtonIsThePointer) {
    Input::SetMobile(false);
    GameObject& control = Control("A", {300.0f, 300.0f});
    Record(control, "A");
    InputState& input = InputState::Current();
    input.MouseMove({600.0f, 600.0f});
    input.MouseButtonDown(0);
    Frame();
    input.MouseButtonUp(0);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"A down", "A up", "A click"}));
}

// A name typed on desktop and then a click on a button: the button's handler sees the new name.
TEST_F(EventSystemTest, AClickOnATextFieldStartsAnEditThatAPressElsewhereSubmits) {
    Input::SetMobile(false);
    auto& field = Control("Name", {300.0f, 300.0f}).AddComponent<InputField>();
    GameObject& play = Control("Play", {900.0f, 300.0f});
    std::vector<std::string> seen;
    const Subscription clicked =
        play.AddComponent<Button>().onClick.AddListener([&] { seen.push_back(field.GetText()); });
    InputState& input = InputState::Current();
    // Press and release go into separate frames, so each is routed on its own.
    const auto click = [&](Vector2 at) {
        input.MouseMove(at);
        input.MouseButtonDown(0);
        Frame();
        input.MouseButtonUp(0);
        Frame();
    };
    click({600.0f, 600.0f});
    ASSERT_TRUE(field.IsEditing());
    TouchScreenKeyboard::Current().InsertText("Kira");
    // The edit has to be submitted before Play's onClick runs, as the handler reads the field at
    // that moment; a later submit would leave an empty name in seen.
    click({1800.0f, 600.0f});
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(seen, std::vector<std::string>{"Kira"});
}

} // namespace
} // namespace ruckus::test
