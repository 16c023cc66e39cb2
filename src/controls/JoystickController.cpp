/*
 * Turns a dragged finger, the mouse or the keyboard axes into a movement vector and sends it to
 * the listener from Update. OnTouchDown fixes the centre of the drag and sets isActive; while that
 * flag is set, Update measures the pointer against the centre, and otherwise it sends the axes on
 * desktop or zero on touch devices. OnTouchUp ends the drag through StopActions, which code can
 * also call directly.
 */
#include "controls/JoystickController.h"

#include "controls/IJoystickListener.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

namespace ruckus {

namespace {

const ComponentType<JoystickController> type{
    "JoystickController",
    {Field("joystickSensestiveArea", &JoystickController::joystickSensestiveArea),
     Field("joystickRect", &JoystickController::joystickRect),
     Field("joystickPoint", &JoystickController::joystickPoint),
     Field("canvas", &JoystickController::canvas)},
    {Method("OnTouchDown", &JoystickController::OnTouchDown),
     Method("OnTouchUp", &JoystickController::OnTouchUp),
     Method("StopActions", &JoystickController::StopActions),
     Method("ShowJoystickPanel", &JoystickController::ShowJoystickPanel)}};

// Null when the finger is no longer on the screen; ActiveOutput then keeps its last known
// position.
const Touch* FindTouch(int fingerId) {
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

} // namespace

void JoystickController::Start() {
    // The gain cancels out to 1 for any joystick of non-zero width: every movement beyond one
    // pixel gives full strength.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const float width = joystickRect ? joystickRect->GetRect().width : 0.0f;
    // A missing graphic or canvas scale of zero takes the fallback of 1, which avoids dividing by
    // zero.
    k0 = scale * width > 0.0f ? (1.0f / (scale * width)) * scale * width : 1.0f;
    ShowJoystickPanel(false);
}

void JoystickController::Update() {
    if (isActive) {
        Send(ActiveOutput());
        return;
    }
    delta = Input::IsMobile() ? Vector2{} : Vector2{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    Send(delta);
}

// The strength is the squared distance times k0, clamped to 1. With k0 at 1, an offset of (3, 4)
// pixels has 25 clamped to 1 and gives (0.6, 0.8), while (0.5, 0) gives (0.25, 0).
Vector2 JoystickController::ActiveOutput() {
    if (!Input::IsMobile()) {
        touchCurrentPos = Input::MousePosition();
    } else if (const Touch* touch = FindTouch(fingerId)) {
        touchCurrentPos = touch->position;
    }
    if (joystickPoint) {
        RectUtil::PlaceAtScreenPoint(*joystickPoint, touchCurrentPos);
    }
    if (joystickRect) {
        pos = RectUtil::ScreenToLocalPoint(*joystickRect, touchCurrentPos).value_or(Vector2{});
    }
    const Vector2 d = touchCurrentPos - touchStartPos;
    k = Mathf::Clamp(d.SqrMagnitude() * k0, 0.0f, 1.0f);
    return d.Normalized() * k;
}

void JoystickController::OnTouchDown() {
    // A second press during a drag must not move the centre or take over the finger.
    if (isActive) {
        return;
    }
    if (!Input::IsMobile()) {
        touchStartPos = Input::MousePosition();
        isActive = true;
    } else {
        Vector2 position;
        // A refused press gives -1, so isActive stays false and the panel stays hidden.
        fingerId = PressingFinger(position);
        if (fingerId != -1) {
            touchStartPos = position;
            isActive = true;
        }
    }
    if (!isActive) {
        return;
    }
    touchCurrentPos = touchStartPos;
    ShowJoystickPanel(true);
    if (joystickRect) {
        RectUtil::PlaceAtScreenPoint(*joystickRect, touchStartPos);
    }
    if (joystickPoint) {
        joystickPoint->anchoredPosition = Vector2{};
    }
}

int JoystickController::PressingFinger(Vector2& position) const {
    // A press routed by the UI is the finger that pressed the area; a call from code takes the
    // first finger that touched down inside the area this frame.
    if (const auto& routed = EventSystem::Current().RoutedPointer()) {
        position = routed->position;
        return routed->pointerId != EventSystem::kMousePointerId && InSensitiveArea(position)
                   ? routed->pointerId
                   : -1;
    }
    // Only fingers in their first frame count, so one that slides into the area later cannot start
    // the joystick.
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && InSensitiveArea(touch.position)) {
            position = touch.position;
            return touch.fingerId;
        }
    }
    return -1;
}

bool JoystickController::InSensitiveArea(Vector2 screen) const {
    return joystickSensestiveArea && RectUtil::ContainsScreenPoint(*joystickSensestiveArea, screen);
}

void JoystickController::OnTouchUp() {
    // The release of another finger on the area (one the joystick ignored) leaves it running.
    const auto& routed = EventSystem::Current().RoutedPointer();
    // On desktop fingerId stays -1 during a drag, so the ids are compared on touch devices only.
    // Without a routed pointer the release always stops the joystick.
    if (routed && Input::IsMobile() && isActive && routed->pointerId != fingerId) {
        return;
    }
    StopActions();
}

void JoystickController::StopActions() {
    isActive = false;
    fingerId = -1;
    // The listener gets zero at once instead of keeping the last movement until the next Update.
    Send(Vector2{});
    if (joystickPoint) {
        joystickPoint->anchoredPosition = Vector2{};
    }
    ShowJoystickPanel(false);
}

void JoystickController::ShowJoystickPanel(bool b) {
    if (joystickRect) {
        joystickRect->GetGameObject().SetActive(b);
    }
}

// The reference holds a plain Component, so the interface is found by a cast; with no listener, or
// one of another type, the output is dropped.
void JoystickController::Send(Vector2 output) const {
    if (auto* listener = dynamic_cast<IJoystickListener*>(myInputListener.Get())) {
        listener->SetDelta(output);
    }
}

} // namespace ruckus
