#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

union SDL_Event;

namespace ruckus {

class Engine;
class InputState;
class TouchScreenKeyboard;
enum class KeyCode;

/// Turns the window's SDL events into one engine's input: fingers, mouse, keys and typed text.
/// SDL counts from the top-left corner of the window; the game counts pixels from the
/// bottom-left, so every position is flipped and scaled to the drawable's pixels here.
/// While the text keyboard is open, key presses go to it (Return confirms, Escape or back
/// dismisses, Backspace deletes) instead of the game; the SDL text input follows the keyboard.
/// While the cursor is locked, the window holds the pointer (SDL's relative mouse mode) and the
/// mouse position moves by the relative motion, without bounds.
///
///     SdlInputTranslator input(engine);
///     input.SetWindowSize(1280, 720, 2560, 1440);        // window units, drawable pixels
///     while (SDL_PollEvent(&event)) { input.Translate(event); }
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(Engine& engine);
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    /// The window's size in SDL's window units and in drawable pixels (they differ on high-DPI
    /// screens). Until told, both are 1280 x 720.
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);
    /// With asFinger, the left mouse button and the mouse moved while it is held are fed as one
    /// finger on the screen, the way a phone reports a touch; the other buttons are ignored.
    void SetMouseAsFinger(bool asFinger) { mouseAsFinger = asFinger; }
    /// Feeds one event; false for events that are not input (they are left to the window layer).
    bool Translate(const SDL_Event& event);

    /// The game's key for an SDL scancode; KeyCode::None for keys the game does not know.
    static KeyCode KeyOf(int scancode);

private:
    bool TranslateKey(const SDL_Event& event);
    bool TranslateTextKey(const SDL_Event& event);
    void TranslateWindow(const SDL_Event& event);
    /// A window position (top-left origin) in game pixels (bottom-left origin).
    Vector2 FromWindow(float x, float y) const;
    /// A finger position (0..1 across the window, top-left origin) in game pixels.
    Vector2 FromNormalized(float x, float y) const;
    static void ShowTextInput(bool show);
    static void HoldPointer(bool hold);
    void TranslateMotion(const SDL_Event& event);
    /// A mouse event as the finger of mouse-as-finger play.
    void TranslateMouseFinger(const SDL_Event& event);

    Engine& engine;
    InputState& state;
    TouchScreenKeyboard& keyboard;
    Subscription keyboardShown;
    Subscription cursorLocked;
    /// The mouse position fed last, game pixels.
    Vector2 mousePosition;
    bool mouseAsFinger = false;
    bool fingerDown = false;
    Vector2 windowSize{1280.0f, 720.0f};
    Vector2 pixelSize{1280.0f, 720.0f};
};

} // namespace ruckus
