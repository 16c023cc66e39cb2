/*
 * Builds SDL events by hand, passes them through SdlInputTranslator and checks what Input reports
 * after the next frame. On the way, positions change from SDL's top-left origin to pixels counted
 * from the bottom left, and scancodes and button numbers change to the game's own. Translate
 * returns true for an event it has used up and false for one the window code should still see,
 * even if it acted on that event too. While a TouchScreenKeyboard is open, key presses and typed
 * text go to it instead of the game. Keyboard changes show at once, but everything read through
 * Input needs a Frame first.
 */
#include "platform/input/SdlInputTranslator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScreenKeyboard.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace ruckus::test {
namespace {

// SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down. The
// touch device is the same for each finger built here, so the finger id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 3;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Just the scancode is filled in, so the mapping under test goes by the key's place and not by the
// character it types. A repeat other than 0 marks a press generated by holding the key.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

SDL_Event MouseMotion(Sint32 x, Sint32 y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Button events carry the pointer position as well, in window coordinates.
SDL_Event MouseButton(Uint32 type, Uint8 button, Sint32 x, Sint32 y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The whole-number wheel field stays 0, so the translator has to read the precise one.
SDL_Event Wheel(float notches, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    event.wheel.direction = direction;
    return event;
}

// The text is copied into SDL's fixed buffer of 32 bytes and must leave room for the terminating
// zero, which comes from the cleared event. Cyrillic letters take two bytes each in UTF-8, so the
// six-letter word used below needs 12.
SDL_Event Typed(std::string_view text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, text.data(), text.size());
    return event;
}

// For a size change the two data values are the new width and height; other window events here
// leave them at 0.
SDL_Event Window(SDL_WindowEventID id, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

class SdlInputTranslatorTest : public testing::Test {
protected:
    SdlInputTranslatorTest() {
        Log::SetPrintLevel(LogType::Error);
        // Window and drawable sizes are equal by default, so one window unit is one pixel unless a
        // test sets other sizes.
        translator.SetWindowSize(800, 600, 800, 600);
    }

    // Also checks that the translator claims the event. Events it should leave to the window are
    // passed to Translate directly.
    void Feed(const SDL_Event& event) { EXPECT_TRUE(translator.Translate(event)); }
    void Frame() { engine.Step(0.02f); }

    Engine engine;
    // Follows engine because it is built from a reference to it, and is destroyed before it.
    SdlInputTranslator translator{engine};
};

TEST_F(SdlInputTranslatorTest, FingersArePixelsFromTheBottomLeft) {
    Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 78, 1.0f, 1.0f));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 0.25 * 800 = 200, and y is flipped: (1 - 0.25) * 600 = 450. The bottom right corner (1,
    // 1) becomes (800, 0) in the same way.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(800, 0));
    Feed(Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, -150)) << "moving down the screen lowers y";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Feed(Finger(SDL_FINGERUP, 78, 1.0f, 1.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTranslatorTest, TheMouseIsScaledToDrawablePixels) {
    // The drawable has twice the window's resolution, so mouse coordinates are doubled before the
    // flip: (100, 50) becomes (200, 100) and then y = 600 - 100 = 500.
    translator.SetWindowSize(400, 300, 800, 600);
    Feed(MouseMotion(100, 50));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    // A flipped wheel reports the opposite sign, so one notch counts as -1 and the axis reads
    // -0.1.
    Feed(Wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED));
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 500));
    // SDL numbers the middle button 2 and the right one 3, while the game has right as 1 and
    // middle as 2.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 50));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 110, 50));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // No motion event was sent: the button events moved the pointer from 100 to 110, which is 20
    // drawable pixels or 2.0 on the axis.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
}

TEST_F(SdlInputTranslatorTest, AResizeKeepsThePixelScale) {
    translator.SetWindowSize(400, 300, 800, 600);
    // The event brings window units alone. The factor of 2 is kept, so the drawable becomes 400 by
    // 200 and the top edge lies at y = 200. The result is false because the window has to handle
    // the resize as well.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100)));
    Feed(MouseMotion(0, 0));
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 200));
}

TEST_F(SdlInputTranslatorTest, KeysDriveTheAxesAndTheBackKey) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the Android back button is the back key";
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "key repeats are no new presses";
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(SdlInputTranslatorTest, ScancodesMapToKeys) {
    // The ends of the letter, digit and function key runs are covered to catch a shift by one. SDL
    // places 0 after 9, so it cannot be reached by counting up from 1, and a key without a mapping
    // gives None.
    const std::vector<std::pair<SDL_Scancode, KeyCode>> cases = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(SdlInputTranslator::KeyOf(scancode), key) << scancode;
    }
}

TEST_F(SdlInputTranslatorTest, TheTextKeyboardTakesTheTyping) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frame();
    TouchScreenKeyboard* keyboard =
        TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, "Enter your message");
    EXPECT_TRUE(keyboard->Active());
    EXPECT_EQ(keyboard->Placeholder(), "Enter your message");
    Feed(Typed("Привет"));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Feed(Typed("w"));
    // The first Backspace takes the "w" and the repeated one takes the last letter of the Cyrillic
    // word. That letter is two bytes long, so removing a single byte would leave broken UTF-8.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1));
    // Releases still reach the game while the keyboard is open. Otherwise D would stay held after
    // typing.
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_D));
    Frame();
    EXPECT_EQ(keyboard->Text(), "Приве") << "Backspace removes whole characters, repeats included";
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "typing does not move the character";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D)) << "a key held before the keyboard opened is released";
    EXPECT_FALSE(keyboard->Done());
    // Return finishes the keyboard as soon as it is translated, without waiting for a frame.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(keyboard->Done());
    EXPECT_FALSE(keyboard->Active());
    // Feed still expects the event to be claimed, although the finished keyboard leaves its text
    // alone.
    Feed(Typed("!"));
    EXPECT_EQ(keyboard->Text(), "Приве") << "a finished keyboard takes no more text";
    // W was never released in this test, yet it gives a down edge now, because the earlier press
    // went to the keyboard and did not mark the key as held.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(SdlInputTranslatorTest, EscapeDismissesTheKeyboard) {
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open("name");
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_FALSE(keyboard->Active());
    // Done stays false after a cancel, so a caller waiting for entered text has to look at the
    // status to tell this from typing in progress.
    EXPECT_FALSE(keyboard->Done());
    EXPECT_EQ(keyboard->GetStatus(), TouchScreenKeyboard::Status::Canceled);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "dismissing the keyboard is not the back key";
}

TEST_F(SdlInputTranslatorTest, LosingTheFocusReleasesEverything) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    // Once the focus is gone the matching releases may never arrive, and the key would stay held.
    // The translator lets go of everything and still returns false, so the window can react too.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTranslatorTest, OtherEventsAreLeftToTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is not input, so the event is passed on untouched.
    EXPECT_FALSE(translator.Translate(quit));
}

} // namespace
} // namespace ruckus::test
