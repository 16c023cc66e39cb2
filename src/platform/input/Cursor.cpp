/*
 * Keeps the pointer lock and its change event per engine; the calls without an engine argument use
 * the current one.
 */
#include "platform/input/Cursor.h"

#include "platform/core/Engine.h"

namespace ruckus {

namespace {

struct CursorState {
    bool locked = false;
    Event<bool> lockChanged;
};

CursorState& StateOf(Engine& engine) {
    return engine.Local<CursorState>();
}

} // namespace

bool Cursor::Locked() {
    return LockedIn(Engine::Current());
}

void Cursor::SetLocked(bool locked) {
    CursorState& state = StateOf(Engine::Current());
    if (state.locked == locked) {
        return;
    }
    // Stored before raising, so a handler that reads Locked() sees the new value. Setting the same
    // value raises nothing.
    state.locked = locked;
    state.lockChanged.Raise(locked);
}

Event<bool>& Cursor::LockChanged() {
    return LockChangedIn(Engine::Current());
}

bool Cursor::LockedIn(Engine& engine) {
    return StateOf(engine).locked;
}

Event<bool>& Cursor::LockChangedIn(Engine& engine) {
    return StateOf(engine).lockChanged;
}

} // namespace ruckus
