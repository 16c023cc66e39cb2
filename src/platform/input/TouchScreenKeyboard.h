#pragma once

#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace ruckus {

class Engine;

/// The layout an on-screen keyboard opens with.
enum class TouchScreenKeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    EmailAddress
};

/// The device's text keyboard for one engine: on phones the on-screen keyboard, on desktop the
/// window's text input. One at a time: opening it again starts a new edit on the same object, so
/// a pointer kept by the game stays valid for the engine's life.
///
///     keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, "Enter your message");
///     ...every frame: if (keyboard->Done()) { Send(keyboard->Text()); keyboard = nullptr; }
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled };

    /// Shows the keyboard editing text, with placeholder shown while the text is empty.
    static TouchScreenKeyboard* Open(std::string text,
                                     TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                     std::string placeholder = {});
    /// The current engine's keyboard, open or not.
    static TouchScreenKeyboard& Current();
    static TouchScreenKeyboard& Of(Engine& engine);

    const std::string& Text() const { return text; }
    /// Replaces the text being edited (the game cuts what is too long).
    void SetText(std::string value) { text = std::move(value); }
    const std::string& Placeholder() const { return placeholder; }
    TouchScreenKeyboardType Type() const { return type; }
    Status GetStatus() const { return status; }
    /// The player confirmed the text.
    bool Done() const { return status == Status::Done; }
    /// The keyboard is showing and takes the typing.
    bool Active() const { return status == Status::Visible; }
    /// Hides the keyboard without confirming.
    void Close();

    // Fed by the window layer.
    /// Adds typed text (UTF-8) at the end.
    void InsertText(std::string_view typed);
    /// Removes the last character.
    void DeleteBackward();
    /// The player pressed Done (Return on desktop).
    void Submit();
    /// The player dismissed the keyboard (Escape or back).
    void Cancel();

    /// Raised with true when the keyboard opens and false when it stops taking the typing, so the
    /// window layer can show or hide the system's text input.
    Event<bool>& ActiveChanged() { return activeChanged; }

private:
    void Finish(Status result);

    std::string text;
    std::string placeholder;
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
    Status status = Status::Canceled;
    Event<bool> activeChanged;
};

} // namespace ruckus
