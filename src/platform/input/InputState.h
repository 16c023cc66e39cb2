#pragma once

#include "platform/core/Event.h"
#include "platform/input/InputAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace ruckus {

class Engine;

/// Identifies one finger as the window system reports it: its touch device and its finger there.
struct TouchSource {
    int64_t device = 0;
    int64_t finger = 0;

    friend bool operator==(const TouchSource&, const TouchSource&) = default;
};

/// One engine's touches, mouse and keys, fed by the window layer (or by tests) and read by the
/// game through the Input facade.
///
/// What is fed waits for the start of the next frame (the engine's FrameStart phase), where the
/// last frame ends (Began and Moved touches become Stationary, Ended and Canceled ones leave the
/// list, this frame's key and button edges clear) and then the fed events are applied in order.
/// Each touch, key and mouse button changes at most once per frame in a way the game must see:
/// a touch is Began for a whole frame before it moves or ends, and a key pressed and released
/// between two frames is down for one frame and up on the next; such events wait a frame.
///
///     InputState& input = InputState::Current();
///     input.TouchDown({0, 7}, {120, 80});   // finger 7 of touch device 0, pixels from bottom-left
///     engine.Step(dt);                       // Input::GetTouch(0).phase == TouchPhase::Began
class InputState {
public:
    /// The state of the current engine, connected to its frame loop on first use.
    static InputState& Current();
    static InputState& Of(Engine& engine);

    // Feeding. Positions are pixels from the bottom-left corner of the screen, y up.
    void TouchDown(TouchSource source, Vector2 position);
    void TouchMove(TouchSource source, Vector2 position);
    void TouchUp(TouchSource source, Vector2 position);
    /// The system took the touch away (an incoming call, a lost window focus).
    void TouchCancel(TouchSource source);
    void MouseMove(Vector2 position);
    /// button 0 is the left button, 1 the right, 2 the middle one.
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    /// Wheel notches, positive away from the player.
    void MouseWheel(float notches);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Lets go of every key and button and cancels every touch (the window lost the focus).
    void ReleaseAll();
    /// Runs source at the start of every frame just before the fed events are applied, so a window
    /// layer that feeds from there is never a frame late, whatever the order of the phase hooks.
    [[nodiscard]] Subscription AddEventSource(std::function<void()> source);

    // Reading.
    std::span<const Touch> Touches() const { return touches; }
    Vector2 MousePosition() const { return mousePosition; }
    /// Mouse movement since the last frame, in pixels.
    Vector2 MouseDelta() const { return mouseDelta; }
    /// Wheel notches this frame.
    float MouseScroll() const { return mouseScroll; }
    bool MouseButtonHeld(int button) const { return ButtonAt(button).held; }
    bool MouseButtonWentDown(int button) const { return ButtonAt(button).down; }
    bool MouseButtonWentUp(int button) const { return ButtonAt(button).up; }
    bool KeyHeld(KeyCode key) const { return KeyAt(key).held; }
    bool KeyWentDown(KeyCode key) const { return KeyAt(key).down; }
    bool KeyWentUp(KeyCode key) const { return KeyAt(key).up; }
    /// The smoothed "Horizontal" and "Vertical" axes.
    float Horizontal() const { return horizontal.Value(); }
    float Vertical() const { return vertical.Value(); }
    /// -1, 0 or 1 from A/D and the left/right arrows.
    float RawHorizontal() const;
    /// -1, 0 or 1 from S/W and the down/up arrows.
    float RawVertical() const;

    static constexpr int kMouseButtonCount = 3;

private:
    /// A key or mouse button: held now, and whether it went down or up this frame.
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;

        /// Presses or releases; false when the button already changed this frame, so the change
        /// waits for the next one.
        bool Set(bool pressed);
    };

    enum class EventKind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        ReleaseAll
    };

    struct FedEvent {
        EventKind kind = EventKind::MouseMove;
        TouchSource source;
        int code = 0;
        Vector2 position;
        float amount = 0.0f;
    };

    /// What an event changes, for keeping a source's events in order when one must wait.
    using EventTarget = std::tuple<int, int64_t, int64_t>;

    void BeginFrame(float deltaTime);
    void EndLastFrame();
    void ApplyFedEvents();
    /// Applies event now, or leaves it (and everything after it from the same target) for later.
    void ApplyOrDefer(const FedEvent& event, std::vector<EventTarget>& waiting, std::vector<FedEvent>& later);
    /// False when the event has to wait for the next frame.
    bool Apply(const FedEvent& event);
    bool ApplyTouchDown(TouchSource source, Vector2 position);
    bool ApplyTouchChange(const FedEvent& event);
    std::vector<FedEvent> Releases() const;
    float RawAxis(KeyCode negative, KeyCode alternateNegative, KeyCode positive,
                  KeyCode alternatePositive) const;
    static std::optional<EventTarget> TargetOf(const FedEvent& event);
    /// The index of the listed touch of source that has not ended, or -1.
    int LiveTouch(TouchSource source) const;
    int FreeFingerId() const;
    const ButtonState& ButtonAt(int button) const;
    const ButtonState& KeyAt(KeyCode key) const;

    Engine* engine = nullptr;
    Subscription frameStart;
    Event<> eventSources;
    std::vector<FedEvent> fed;
    std::vector<Touch> touches;
    /// The source of each listed touch, at the same index.
    std::vector<TouchSource> touchSources;
    Vector2 mousePosition;
    bool mouseSeen = false;
    Vector2 mouseDelta;
    float mouseScroll = 0.0f;
    std::array<ButtonState, kMouseButtonCount> mouseButtons;
    std::array<ButtonState, kKeyCodeCount> keys;
    InputAxis horizontal;
    InputAxis vertical;
};

} // namespace ruckus
