/*
 * Maps SDL events onto the feeding calls of one engine's InputState and, while a text field is
 * open, onto its TouchScreenKeyboard. Translate picks the route by event type; real mouse events
 * turn into a single finger when mouse-as-finger is on. Positions pass through FromWindow or
 * FromNormalized, which depend on the window and pixel sizes, so SetWindowSize has to be told the
 * real sizes before positions come out right. The constructor also ties SDL's text input and
 * pointer hold to the keyboard and cursor lock of the engine.
 */
#include "platform/input/SdlInputTranslator.h"

#include "platform/core/Log.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchScreenKeyboard.h"

#include <SDL.h>

namespace ruckus {

namespace {

// Works only inside a run of KeyCode values that stand in the same order as SDL's scancodes;
// reordering the enum would break the mapping.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

/// SDL numbers its mouse buttons from 1 (left, middle, right); the game from 0 (left, right, middle).
int MouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // InputState drops -1, so extra buttons have no effect in the game.
        return -1;
    }
}

KeyCode NamedKeyOf(int scancode) {
    switch (scancode) {
    // SDL places 0 after 9 while KeyCode places Alpha0 before Alpha1, so 0 cannot join the run of
    // digits in KeyOf.
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_RETURN:
        return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace

SdlInputTranslator::SdlInputTranslator(Engine& engine)
    : engine(engine), state(InputState::Of(engine)), keyboard(TouchScreenKeyboard::Of(engine)) {
    keyboardShown = keyboard.ActiveChanged().Add([](bool shown) { ShowTextInput(shown); });
    cursorLocked = Cursor::LockChangedIn(engine).Add([](bool locked) { HoldPointer(locked); });
    // The cursor may already be locked when this object is built, so the present state is applied
    // as well as later changes.
    HoldPointer(Cursor::LockedIn(engine));
    // SDL starts with text input on at desktop; it stays off until a text field asks for it.
    ShowTextInput(keyboard.Active());
}

void SdlInputTranslator::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    // The window size is a divisor in every window conversion and must stay above zero. A refused
    // size leaves the previous one in force.
    if (width <= 0 || height <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        Log::Warning("input", "window size {}x{} ({}x{} pixels) ignored", width, height, pixelWidth,
                     pixelHeight);
        return;
    }
    windowSize = {static_cast<float>(width), static_cast<float>(height)};
    pixelSize = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
    const bool mouseEvent =
        event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    // SDL also reports real touches as mouse events; those are fed once, as touches.
    if (mouseEvent && mouseAsFinger &&
        (event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) != SDL_TOUCH_MOUSEID) {
        // Other buttons are consumed here too, so with mouse-as-finger on the real mouse reaches
        // the game only as a finger and through its wheel.
        TranslateMouseFinger(event);
        return true;
    }
    switch (event.type) {
    case SDL_FINGERDOWN:
        state.TouchDown({event.tfinger.touchId, event.tfinger.fingerId},
                        FromNormalized(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        state.TouchMove({event.tfinger.touchId, event.tfinger.fingerId},
                        FromNormalized(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        state.TouchUp({event.tfinger.touchId, event.tfinger.fingerId},
                      FromNormalized(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_MOUSEMOTION:
        TranslateMotion(event);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A button event carries its own position, fed before the button so that the game sees the
        // click where it happened. While locked, that position is ignored, since mousePosition
        // follows relative motion instead.
        if (!Cursor::LockedIn(engine)) {
            mousePosition =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            state.MouseMove(mousePosition);
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            state.MouseButtonDown(MouseButtonOf(event.button.button));
        } else {
            state.MouseButtonUp(MouseButtonOf(event.button.button));
        }
        return true;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign; negating it turns -1 back into 1 notch.
        const float notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        state.MouseWheel(notches);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(event);
    case SDL_TEXTINPUT:
        keyboard.InsertText(event.text.text);
        return true;
    case SDL_WINDOWEVENT:
        TranslateWindow(event);
        // Reported as not handled even when used here, so the window layer can act on it as well.
        return false;
    default:
        return false;
    }
}

void SdlInputTranslator::TranslateMouseFinger(const SDL_Event& event) {
    // One fixed source, so that the down, the moves and the up all find the same touch in
    // InputState.
    constexpr TouchSource kMouseFinger{-1, 0};
    if (event.type == SDL_MOUSEMOTION) {
        // Motion without the left button held is dropped, as a finger off the glass reports
        // nothing.
        if (fingerDown) {
            state.TouchMove(kMouseFinger, FromWindow(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y)));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vector2 position =
        FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    fingerDown = event.type == SDL_MOUSEBUTTONDOWN;
    if (fingerDown) {
        state.TouchDown(kMouseFinger, position);
    } else {
        state.TouchUp(kMouseFinger, position);
    }
}

void SdlInputTranslator::TranslateMotion(const SDL_Event& event) {
    // Relative motion needs scaling but no origin: with a 1280 unit window of 2560 pixels, an xrel
    // of 5 adds 10. SDL's y grows downwards, hence the minus sign.
    if (Cursor::LockedIn(engine)) {
        // The held pointer does not move on the screen; its motion still turns the view.
        mousePosition += Vector2{static_cast<float>(event.motion.xrel) * pixelSize.x / windowSize.x,
                                 -static_cast<float>(event.motion.yrel) * pixelSize.y / windowSize.y};
    } else {
        mousePosition = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    }
    state.MouseMove(mousePosition);
}

// Letters, the digits 1 to 9 and F1 to F12 are mapped by distance from the first of their run: the
// scancode of D is 3 past A, which gives KeyCode::D. The rest are looked up one by one.
KeyCode SdlInputTranslator::KeyOf(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    }
    return NamedKeyOf(scancode);
}

bool SdlInputTranslator::TranslateKey(const SDL_Event& event) {
    // An unknown key becomes None, which InputState ignores, yet the event still counts as
    // handled.
    const KeyCode key = KeyOf(event.key.keysym.scancode);
    if (event.type == SDL_KEYUP) {
        // Releases always reach the game, so a key held while a text field opened never sticks.
        state.KeyUp(key);
        return true;
    }
    if (keyboard.Active()) {
        return TranslateTextKey(event);
    }
    // Auto-repeat is dropped, so a key still held when the text field closes does not go down in
    // the game until it is pressed afresh.
    if (event.key.repeat == 0) {
        state.KeyDown(key);
    }
    return true;
}

// Takes every key press while the field is open, so none leaks into the game. Repeats are not
// filtered, so holding Backspace keeps deleting.
bool SdlInputTranslator::TranslateTextKey(const SDL_Event& event) {
    switch (KeyOf(event.key.keysym.scancode)) {
    case KeyCode::Backspace:
        keyboard.DeleteBackward();
        break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        keyboard.Submit();
        break;
    case KeyCode::Escape:
        keyboard.Cancel();
        break;
    // Printable keys need nothing here: their characters arrive as SDL_TEXTINPUT events.
    default:
        break;
    }
    return true;
}

void SdlInputTranslator::TranslateWindow(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.ReleaseAll();
    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The event gives only window units, so the pixel size is worked out from the present
        // ratio, read before SetWindowSize replaces both sizes. At 1280 units to 2560 pixels, a
        // new width of 1000 becomes 2000 pixels.
        const Vector2 pixelsPerUnit{pixelSize.x / windowSize.x, pixelSize.y / windowSize.y};
        SetWindowSize(event.window.data1, event.window.data2,
                      static_cast<int>(static_cast<float>(event.window.data1) * pixelsPerUnit.x),
                      static_cast<int>(static_cast<float>(event.window.data2) * pixelsPerUnit.y));
    }
}

// For a 1280 x 720 window with 2560 x 1440 pixels, the point (100, 700) becomes (200, 40): 20
// units above the bottom edge, doubled.
Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
    return {x * pixelSize.x / windowSize.x, (windowSize.y - y) * pixelSize.y / windowSize.y};
}

// The window size plays no part, as the input is already a fraction: at 2560 x 1440 pixels, (0.25,
// 0.25) becomes (640, 1080).
Vector2 SdlInputTranslator::FromNormalized(float x, float y) const {
    return {x * pixelSize.x, (1.0f - y) * pixelSize.y};
}

void SdlInputTranslator::HoldPointer(bool hold) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // A failure is only logged. The engine's lock state stays as it was, so TranslateMotion goes
    // on using relative motion.
    if (SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning("input", "the window cannot hold the mouse pointer: {}", SDL_GetError());
    }
}

void SdlInputTranslator::ShowTextInput(bool show) {
    // Without a video subsystem (tests, headless runs) there is no system text input to drive.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (show) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace ruckus
