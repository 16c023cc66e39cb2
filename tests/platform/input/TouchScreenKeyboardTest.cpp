/*
 * Takes the shared on-screen keyboard through two open and close rounds, recording its active
 * changes through a subscription so their order can be compared at the end. Both rounds use the
 * same object, so the text and state left by one step feed the next.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruckus::test {
namespace {

TEST(TouchScreenKeyboardTest, OpensEditsAndCloses) {
    Engine engine;
    std::vector<bool> shown;
    TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
    const Subscription watch = keyboard.ActiveChanged().Add([&](bool active) { shown.push_back(active); });
    EXPECT_FALSE(keyboard.Active()) << "closed until a text field opens it";
    TouchScreenKeyboard* opened = TouchScreenKeyboard::Open("abc", TouchScreenKeyboardType::NumberPad, "FOV");
    EXPECT_EQ(opened, &keyboard);
    EXPECT_EQ(keyboard.Type(), TouchScreenKeyboardType::NumberPad);
    // Deletion works on whole characters, not bytes: both letters are multi-byte in UTF-8, and
    // only the last one goes.
    keyboard.InsertText("дé");
    keyboard.DeleteBackward();
    EXPECT_EQ(keyboard.Text(), "abcд");
    keyboard.SetText("ab");
    keyboard.Close();
    keyboard.Submit();
    EXPECT_FALSE(keyboard.Done()) << "a closed keyboard is not confirmed later";
    EXPECT_EQ(keyboard.Text(), "ab");
    TouchScreenKeyboard::Open("");
    keyboard.DeleteBackward();
    keyboard.Submit();
    EXPECT_TRUE(keyboard.Done());
    EXPECT_EQ(keyboard.Text(), "");
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

} // namespace
} // namespace ruckus::test
