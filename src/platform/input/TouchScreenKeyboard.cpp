/*
 * Runs the text edit of one engine's keyboard, whose object lives in the engine's local storage.
 * Open overwrites that object and announces true; typed text then changes it only while the status
 * is Visible. Submit, Cancel and Close all go through Finish, which announces false.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include "platform/core/Engine.h"
#include "platform/services/Utf8.h"

namespace ruckus {

TouchScreenKeyboard* TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type,
                                               std::string placeholder) {
    TouchScreenKeyboard& keyboard = Current();
    keyboard.text = std::move(text);
    keyboard.type = type;
    keyboard.placeholder = std::move(placeholder);
    keyboard.status = Status::Visible;
    // Raised after the fields are set, so handlers read the new edit.
    keyboard.activeChanged.Raise(true);
    return &keyboard;
}

TouchScreenKeyboard& TouchScreenKeyboard::Current() {
    return Of(Engine::Current());
}

TouchScreenKeyboard& TouchScreenKeyboard::Of(Engine& engine) {
    return engine.Local<TouchScreenKeyboard>();
}

void TouchScreenKeyboard::Close() {
    Finish(Status::Canceled);
}

void TouchScreenKeyboard::InsertText(std::string_view typed) {
    if (Active()) {
        text += typed;
    }
}

void TouchScreenKeyboard::DeleteBackward() {
    const size_t length = Utf8::Length(text);
    // The length test keeps length - 1 from wrapping around on empty text.
    if (Active() && length > 0) {
        text = Utf8::Left(text, length - 1);
    }
}

void TouchScreenKeyboard::Submit() {
    Finish(Status::Done);
}

void TouchScreenKeyboard::Cancel() {
    Finish(Status::Canceled);
}

void TouchScreenKeyboard::Finish(Status result) {
    if (!Active()) {
        return;
    }
    // Set before raising, so a handler that calls Close again returns at the check above.
    status = result;
    activeChanged.Raise(false);
}

} // namespace ruckus
