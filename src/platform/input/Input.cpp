/*
 * Answers the game's input queries from the current engine's InputState. Axis and button names are
 * translated here, and buttons then go through the key queries. The mobile override and the names
 * already warned about are kept per engine.
 */
#include "platform/input/Input.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/services/Application.h"

#include <cassert>
#include <optional>
#include <set>
#include <string>

namespace ruckus {

namespace {

/// What the mouse axes report per pixel of movement or notch of the wheel.
constexpr float kMouseAxisScale = 0.1f;

// Empty until SetMobile is called, which differs from an explicit false.
struct MobileOverride {
    std::optional<bool> mobile;
};

struct UnknownNames {
    std::set<std::string, std::less<>> warned;
};

/// A misspelt name in game code is reported once, not every frame.
void WarnUnknown(std::string_view what, std::string_view name) {
    auto& warned = EngineLocal<UnknownNames>().warned;
    // The insert succeeds only the first time a name is seen. Axes and buttons share the set, so a
    // name unknown as both is logged once.
    if (warned.insert(std::string(name)).second) {
        Log::Warning("input", "no {} named '{}'", what, name);
    }
}

// Names must match exactly, including case. raw matters only for Horizontal and Vertical; the
// mouse axes read the same either way, and 10 pixels of movement give 1.0.
float AxisValue(std::string_view axisName, bool raw) {
    const InputState& state = InputState::Current();
    if (axisName == "Horizontal") {
        return raw ? state.RawHorizontal() : state.Horizontal();
    }
    if (axisName == "Vertical") {
        return raw ? state.RawVertical() : state.Vertical();
    }
    if (axisName == "Mouse X") {
        return state.MouseDelta().x * kMouseAxisScale;
    }
    if (axisName == "Mouse Y") {
        return state.MouseDelta().y * kMouseAxisScale;
    }
    if (axisName == "Mouse ScrollWheel") {
        return state.MouseScroll() * kMouseAxisScale;
    }
    WarnUnknown("axis", axisName);
    return 0.0f;
}

KeyCode ButtonKey(std::string_view buttonName) {
    if (buttonName == "Jump") {
        return KeyCode::Space;
    }
    WarnUnknown("button", buttonName);
    // None stands for no key, so the button queries can pass the result straight on to the key
    // queries.
    return KeyCode::None;
}

} // namespace

std::span<const Touch> Input::Touches() {
    return InputState::Current().Touches();
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

const Touch& Input::GetTouch(int index) {
    const std::span<const Touch> touches = Touches();
    // The assert disappears in builds with NDEBUG, so callers must keep the index in range
    // themselves.
    assert(index >= 0 && static_cast<size_t>(index) < touches.size() && "touch index out of range");
    return touches[static_cast<size_t>(index)];
}

Vector2 Input::MousePosition() {
    return InputState::Current().MousePosition();
}

bool Input::GetMouseButton(int button) {
    return InputState::Current().MouseButtonHeld(button);
}

bool Input::GetMouseButtonDown(int button) {
    return InputState::Current().MouseButtonWentDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return InputState::Current().MouseButtonWentUp(button);
}

bool Input::GetKey(KeyCode key) {
    return InputState::Current().KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return InputState::Current().KeyWentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return InputState::Current().KeyWentUp(key);
}

float Input::GetAxis(std::string_view axisName) {
    return AxisValue(axisName, false);
}

float Input::GetAxisRaw(std::string_view axisName) {
    return AxisValue(axisName, true);
}

bool Input::GetButton(std::string_view buttonName) {
    return GetKey(ButtonKey(buttonName));
}

bool Input::GetButtonDown(std::string_view buttonName) {
    return GetKeyDown(ButtonKey(buttonName));
}

bool Input::GetButtonUp(std::string_view buttonName) {
    return GetKeyUp(ButtonKey(buttonName));
}

bool Input::IsMobile() {
    const std::optional<bool> mobile = EngineLocal<MobileOverride>().mobile;
    // The override wins in both directions; the platform decides only while none is set.
    return mobile.value_or(Application::Platform() != RuntimePlatform::Desktop);
}

void Input::SetMobile(bool mobile) {
    // Nothing in this class empties the override again, so later calls can only switch between
    // true and false.
    EngineLocal<MobileOverride>().mobile = mobile;
}

} // namespace ruckus
