#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace ruckus {

class Canvas;
class RectTransform;

/// The floating movement joystick: a finger that touches down inside the sensitive area becomes
/// the joystick's centre, and the direction to where the finger is now is the movement, at full
/// strength beyond one pixel. While no finger drives it, desktop builds move with the keyboard
/// axes. Its press and release on the sensitive area are bound to OnTouchDown and OnTouchUp.
class JoystickController : public ComponentBase<JoystickController> {
public:
    /// Receives the output every frame (an IJoystickListener); the input controller sets itself.
    Ref<Component> myInputListener;
    /// Where a touch can start the joystick.
    Ref<RectTransform> joystickSensestiveArea;
    /// The joystick's base graphic, hidden while it is not in use.
    Ref<RectTransform> joystickRect;
    /// The knob graphic.
    Ref<RectTransform> joystickPoint;
    Ref<Canvas> canvas;
    /// Screen pixels.
    Vector2 touchStartPos;
    Vector2 touchCurrentPos;
    /// The desktop axis values of this frame.
    Vector2 delta;
    bool isActive = false;
    /// Strength gain per squared pixel, and this frame's strength.
    float k0 = 1.0f;
    float k = 0.0f;
    int fingerId = -1;
    /// The finger in the base graphic's own frame.
    Vector2 pos;

    void Start() override;
    void Update() override;

    void OnTouchDown();
    void OnTouchUp();
    /// Releases the joystick, whichever finger drives it.
    void StopActions();
    void ShowJoystickPanel(bool b);

private:
    /// The finger to take on a press on touch devices, or -1.
    int PressingFinger(Vector2& position) const;
    bool InSensitiveArea(Vector2 screen) const;
    Vector2 ActiveOutput();
    void Send(Vector2 output) const;
};

} // namespace ruckus
