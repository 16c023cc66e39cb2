/*
 * Queues window events as they are fed and applies them in one batch at the start of each engine
 * frame, so the game reads a state that holds still until the next one. The feeding methods append
 * to fed; BeginFrame then ends the last frame, lets the event sources feed more, applies the queue
 * and updates the smoothed axes. An event that would hide an earlier change to the same key,
 * button or touch goes back into fed, and later events of that target wait behind it. touches and
 * touchSources are parallel lists and must change together.
 */
#include "platform/input/InputState.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"

#include <algorithm>
#include <cassert>

namespace ruckus {

namespace {

// Keeps targets of different kinds apart: key code 1 and mouse button 1 would otherwise compare
// equal, and one waiting would hold back the other.
enum class TargetKind { Touch, MouseButton, Key };

// An Ended or Canceled touch stays listed until the next frame starts, so the game can see it, but
// it takes no more events.
bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

// None is refused along with out-of-range codes, so keys[0] is never pressed.
bool IsKeyIndex(int code) {
    return code > static_cast<int>(KeyCode::None) && code < static_cast<int>(KeyCode::Count);
}

} // namespace

bool InputState::ButtonState::Set(bool pressed) {
    // A repeated press or release counts as handled and makes no edge.
    if (held == pressed) {
        return true;
    }
    // Press, release, press in one batch spreads over three frames: the first sets down, and each
    // later change waits until EndLastFrame has cleared the edge before it.
    if (down || up) {
        return false;
    }
    held = pressed;
    (pressed ? down : up) = true;
    return true;
}

InputState& InputState::Current() {
    return Of(Engine::Current());
}

InputState& InputState::Of(Engine& engine) {
    InputState& state = engine.Local<InputState>();
    // A null engine marks the first use, so the hook is added once and BeginFrame does not run
    // several times a frame. The hook keeps a reference to state, which therefore must not move.
    if (state.engine == nullptr) {
        state.engine = &engine;
        state.frameStart = engine.AddPhaseHook(FramePhase::FrameStart, [&state] {
            // Input smoothing follows the player's hands, not game time: it settles while paused.
            state.BeginFrame(state.engine->Clock().unscaledDeltaTime);
        });
    }
    return state;
}

void InputState::TouchDown(TouchSource source, Vector2 position) {
    fed.push_back({.kind = EventKind::TouchDown, .source = source, .position = position});
}

void InputState::TouchMove(TouchSource source, Vector2 position) {
    fed.push_back({.kind = EventKind::TouchMove, .source = source, .position = position});
}

void InputState::TouchUp(TouchSource source, Vector2 position) {
    fed.push_back({.kind = EventKind::TouchUp, .source = source, .position = position});
}

// Carries no position; the touch keeps the last one it had.
void InputState::TouchCancel(TouchSource source) {
    fed.push_back({.kind = EventKind::TouchCancel, .source = source});
}

void InputState::MouseMove(Vector2 position) {
    fed.push_back({.kind = EventKind::MouseMove, .position = position});
}

void InputState::MouseButtonDown(int button) {
    fed.push_back({.kind = EventKind::MouseDown, .code = button});
}

void InputState::MouseButtonUp(int button) {
    fed.push_back({.kind = EventKind::MouseUp, .code = button});
}

void InputState::MouseWheel(float notches) {
    fed.push_back({.kind = EventKind::Wheel, .amount = notches});
}

void InputState::KeyDown(KeyCode key) {
    fed.push_back({.kind = EventKind::KeyDown, .code = static_cast<int>(key)});
}

void InputState::KeyUp(KeyCode key) {
    fed.push_back({.kind = EventKind::KeyUp, .code = static_cast<int>(key)});
}

// Takes its place in the queue: it acts on what is held when its turn comes, and events fed after
// it still apply.
void InputState::ReleaseAll() {
    fed.push_back({.kind = EventKind::ReleaseAll});
}

Subscription InputState::AddEventSource(std::function<void()> source) {
    return eventSources.Add(std::move(source));
}

float InputState::RawHorizontal() const {
    return RawAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
}

float InputState::RawVertical() const {
    return RawAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
}

// Two keys for the same direction count once, and opposite directions cancel: A with the right
// arrow gives 1 - 1 = 0.
float InputState::RawAxis(KeyCode negative, KeyCode alternateNegative, KeyCode positive,
                          KeyCode alternatePositive) const {
    const bool towardsPositive = KeyHeld(positive) || KeyHeld(alternatePositive);
    const bool towardsNegative = KeyHeld(negative) || KeyHeld(alternateNegative);
    return static_cast<float>(towardsPositive) - static_cast<float>(towardsNegative);
}

void InputState::BeginFrame(float deltaTime) {
    // The order matters: old edges must be cleared before Set accepts new changes, sources must
    // feed before the queue is taken, and the axes come last so they see this frame's keys.
    EndLastFrame();
    eventSources.Raise();
    ApplyFedEvents();
    horizontal.Update(RawHorizontal(), deltaTime);
    vertical.Update(RawVertical(), deltaTime);
}

void InputState::EndLastFrame() {
    // Runs backwards so that erasing an entry does not shift those still to be visited. Both lists
    // lose the same index, which keeps each touch paired with its source.
    for (size_t i = touches.size(); i-- > 0;) {
        if (!IsLive(touches[i])) {
            touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
            touchSources.erase(touchSources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Only live touches are left here. Zeroing the delta lets this frame's moves add up from
    // nothing.
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero;
    }
    for (ButtonState& button : mouseButtons) {
        button.down = button.up = false;
    }
    for (ButtonState& key : keys) {
        key.down = key.up = false;
    }
    mouseDelta = Vector2::Zero;
    mouseScroll = 0.0f;
}

void InputState::ApplyFedEvents() {
    const std::vector<FedEvent> events = std::move(fed);
    fed.clear();
    std::vector<EventTarget> waiting;
    std::vector<FedEvent> later;
    for (const FedEvent& event : events) {
        if (event.kind != EventKind::ReleaseAll) {
            ApplyOrDefer(event, waiting, later);
            continue;
        }
        // The list is built from the state the earlier events of this batch left behind. A key
        // pressed just before in the same batch is already held, so its KeyUp is listed, must
        // wait, and is queued as a plain KeyUp.
        for (const FedEvent& release : Releases()) {
            ApplyOrDefer(release, waiting, later);
        }
    }
    // Deferred events become the head of the next queue, ahead of whatever is fed from now on, so
    // their order is kept.
    fed = std::move(later);
}

void InputState::ApplyOrDefer(const FedEvent& event, std::vector<EventTarget>& waiting,
                              std::vector<FedEvent>& later) {
    // Mouse moves and wheel turns have no target: they add up within a frame and never need to
    // wait.
    const std::optional<EventTarget> target = TargetOf(event);
    const bool targetWaits = target && std::find(waiting.begin(), waiting.end(), *target) != waiting.end();
    // A waiting target is tested first, so Apply is not even tried; otherwise a later event could
    // overtake the one that waits.
    if (targetWaits || !Apply(event)) {
        later.push_back(event);
        if (target && !targetWaits) {
            waiting.push_back(*target);
        }
    }
}

// True means finished with, whether applied or dropped. Events that can never apply, such as an
// unknown button code, must return true or they would be queued again every frame.
bool InputState::Apply(const FedEvent& event) {
    switch (event.kind) {
    case EventKind::TouchDown:
        return ApplyTouchDown(event.source, event.position);
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
        return ApplyTouchChange(event);
    case EventKind::MouseMove:
        // Before the first report the pointer was nowhere: its first position is no movement.
        if (mouseSeen) {
            // Adds up over the batch: from x 10, moves to 15 and then 12 give a delta of 2.
            mouseDelta += event.position - mousePosition;
        }
        mousePosition = event.position;
        mouseSeen = true;
        return true;
    case EventKind::MouseDown:
        return event.code < 0 || event.code >= kMouseButtonCount || mouseButtons[event.code].Set(true);
    case EventKind::MouseUp:
        return event.code < 0 || event.code >= kMouseButtonCount || mouseButtons[event.code].Set(false);
    case EventKind::Wheel:
        mouseScroll += event.amount;
        return true;
    case EventKind::KeyDown:
        return !IsKeyIndex(event.code) || keys[static_cast<size_t>(event.code)].Set(true);
    case EventKind::KeyUp:
        return !IsKeyIndex(event.code) || keys[static_cast<size_t>(event.code)].Set(false);
    case EventKind::ReleaseAll:
        break;
    }
    return true;
}

bool InputState::ApplyTouchDown(TouchSource source, Vector2 position) {
    // A second down for a finger already touching is dropped, so a source has at most one live
    // touch.
    if (LiveTouch(source) >= 0) {
        return true;
    }
    // The same finger's touch that ended this frame is still listed; the new one starts next frame.
    const bool endedThisFrame =
        std::find(touchSources.begin(), touchSources.end(), source) != touchSources.end();
    if (endedThisFrame) {
        return false;
    }
    touches.push_back({.fingerId = FreeFingerId(), .position = position, .phase = TouchPhase::Began});
    touchSources.push_back(source);
    return true;
}

bool InputState::ApplyTouchChange(const FedEvent& event) {
    const int index = LiveTouch(event.source);
    // A move, end or cancel without a live touch has nothing to change and is dropped.
    if (index < 0) {
        return true;
    }
    Touch& touch = touches[static_cast<size_t>(index)];
    // Even a cancel waits here, so the game sees Began for a full frame.
    if (touch.phase == TouchPhase::Began) {
        return false;
    }
    if (event.kind == EventKind::TouchCancel) {
        touch.phase = TouchPhase::Canceled;
        return true;
    }
    // An end also counts as movement: from x 10, a move to 14 and an end at 20 in one frame leave
    // a delta of 10 and the phase Ended.
    touch.deltaPosition += event.position - touch.position;
    touch.position = event.position;
    touch.phase = event.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
    return true;
}

// Returns a separate list rather than changing the state, so applying the releases cannot disturb
// the loops that collect them. They then pass through ApplyOrDefer and follow the same waiting
// rules as fed events.
std::vector<InputState::FedEvent> InputState::Releases() const {
    std::vector<FedEvent> releases;
    for (size_t i = 0; i < touches.size(); ++i) {
        if (IsLive(touches[i])) {
            releases.push_back({.kind = EventKind::TouchCancel, .source = touchSources[i]});
        }
    }
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (mouseButtons[static_cast<size_t>(button)].held) {
            releases.push_back({.kind = EventKind::MouseUp, .code = button});
        }
    }
    for (size_t key = 0; key < keys.size(); ++key) {
        if (keys[key].held) {
            releases.push_back({.kind = EventKind::KeyUp, .code = static_cast<int>(key)});
        }
    }
    return releases;
}

std::optional<InputState::EventTarget> InputState::TargetOf(const FedEvent& event) {
    switch (event.kind) {
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
        return EventTarget{static_cast<int>(TargetKind::Touch), event.source.device, event.source.finger};
    case EventKind::MouseDown:
    case EventKind::MouseUp:
        return EventTarget{static_cast<int>(TargetKind::MouseButton), event.code, 0};
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        return EventTarget{static_cast<int>(TargetKind::Key), event.code, 0};
    case EventKind::MouseMove:
    case EventKind::Wheel:
    case EventKind::ReleaseAll:
        break;
    }
    return std::nullopt;
}

int InputState::LiveTouch(TouchSource source) const {
    for (size_t i = 0; i < touches.size(); ++i) {
        if (touchSources[i] == source && IsLive(touches[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives the lowest id no listed touch uses, so ids stay small and are reused: with 0 and 2 listed
// the result is 1. A touch that ended this frame still holds its id.
int InputState::FreeFingerId() const {
    int id = 0;
    while (std::any_of(touches.begin(), touches.end(),
                       [id](const Touch& touch) { return touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

const InputState::ButtonState& InputState::ButtonAt(int button) const {
    // Static because a reference to it is returned; an unknown button then reads as never touched.
    static const ButtonState released;
    return button >= 0 && button < kMouseButtonCount ? mouseButtons[static_cast<size_t>(button)] : released;
}

const InputState::ButtonState& InputState::KeyAt(KeyCode key) const {
    static const ButtonState released;
    // A negative code turns into a huge index here, so the single upper bound check below covers
    // both ends.
    const auto index = static_cast<size_t>(key);
    return index < keys.size() ? keys[index] : released;
}

} // namespace ruckus
