#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <span>
#include <string_view>

namespace ruckus {

/// What the player does with the screen, the mouse and the keyboard this frame, in the current
/// engine. Screen positions are pixels from the bottom-left corner, y up.
///
/// Axes: "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows) are -1…1;
/// GetAxisRaw gives -1, 0 or 1, GetAxis a value that follows at 3 units per second. "Mouse X" and
/// "Mouse Y" are the mouse movement this frame and "Mouse ScrollWheel" the wheel, 0.1 per pixel or
/// notch. Buttons: "Jump" is the space bar. The back key is KeyCode::Escape (Android's back button
/// reports it too). An unknown axis or button name reads 0 or false, with one log line per name.
class Input {
public:
    /// The touches on the screen, oldest first; a touch stays listed until the frame it ends in.
    static std::span<const Touch> Touches();
    static int TouchCount();
    /// The touch at index (0 <= index < TouchCount()).
    static const Touch& GetTouch(int index);

    static Vector2 MousePosition();
    /// button 0 is the left button, 1 the right, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    /// True on phones and tablets, where the game is played by touch, unless this engine was told
    /// otherwise by SetMobile.
    static bool IsMobile();
    /// Makes IsMobile() report `mobile` in this engine (tests, a desktop with a touch screen).
    static void SetMobile(bool mobile);
};

} // namespace ruckus
