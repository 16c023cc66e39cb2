/*
 * Covers InputField in two ways: text set or submitted from code, and edits made through the
 * shared TouchScreenKeyboard. Two listeners collect every onValueChanged and onEndEdit text, so
 * the tests also see events that should not have come. During an edit the keyboard holds the typed
 * text, a frame copies it to the label with a caret, and only submitting ends with an onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "WidgetTestBase.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ruckus::test {
namespace {

class InputFieldTest : public WidgetTest {
protected:
    InputField& field = object.AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // Subscriptions stand after the field they listen to and the lists they fill, so they are made
    // last and destroyed first.
    Subscription onChange =
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Subscription onEnd = field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
};

TEST_F(InputFieldTest, TheLimitCutsByCharactersNotBytes) {
    field.SetCharacterLimit(5);
    // The result is 5 letters in 10 bytes; a cut at 5 bytes would split the third letter.
    field.SetText("Привет, мир");
    EXPECT_EQ(field.GetText(), "Приве");
    field.SetText("abcdefgh");
    EXPECT_EQ(field.GetText(), "abcde");
    EXPECT_EQ(changes, (std::vector<std::string>{"Приве", "abcde"}));
}

TEST_F(InputFieldTest, ALowerLimitCutsTheTextAndNoLimitKeepsAll) {
    field.SetText("Ruckus rooster");
    field.SetCharacterLimit(6);
    EXPECT_EQ(field.GetText(), "Ruckus");
    // A negative limit is stored as 0, and 0 means no limit, so all 300 characters stay.
    field.SetCharacterLimit(-4);
    EXPECT_EQ(field.CharacterLimit(), 0);
    field.SetText(std::string(300, 'x'));
    EXPECT_EQ(field.GetText().size(), 300u);
}

TEST_F(InputFieldTest, SubmitSetsTheTextAndEndsTheEditOnlyWhenInteractable) {
    field.SetCharacterLimit(3);
    // Submitted text passes through the limit as well: "90000" becomes "900", and the listener
    // gets the cut text.
    EXPECT_TRUE(field.Submit("90000"));
    EXPECT_EQ(ends, std::vector<std::string>{"900"});
    field.interactable = false;
    EXPECT_FALSE(field.Submit("60"));
    EXPECT_EQ(field.GetText(), "900");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, ShowsTheTextAndThePlaceholderWhileEmpty) {
    auto& label = GameObject::Create("Label").AddComponent<Text>();
    auto& hint = GameObject::Create("Hint").AddComponent<Text>();
    field.textComponent = label;
    field.placeholder = hint;
    field.SetText("Bob");
    EXPECT_EQ(label.text, "Bob");
    EXPECT_FALSE(hint.Enabled());
    // False suppresses onValueChanged, but the placeholder is still updated.
    field.SetText("", false);
    EXPECT_TRUE(hint.Enabled());
    EXPECT_EQ(changes, std::vector<std::string>{"Bob"});
}

class InputFieldEditTest : public InputFieldTest {
protected:
    // The label and hint declared below are already built here, as members are initialised before
    // the constructor's body runs.
    InputFieldEditTest() {
        field.textComponent = label;
        field.placeholder = hint;
        // Set without an event, so that changes starts empty.
        field.SetText("Bob", false);
    }

    void Frame() { engine.Step(0.02f); }

    Text& label = GameObject::Create("Label").AddComponent<Text>();
    Text& hint = GameObject::Create("Hint").AddComponent<Text>();
    TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
};

TEST_F(InputFieldEditTest, TheKeyboardEditsTheTextWithACaretAndDoneSubmitsIt) {
    ASSERT_TRUE(field.BeginEdit());
    EXPECT_TRUE(keyboard.Active());
    EXPECT_EQ(keyboard.Text(), "Bob");
    keyboard.DeleteBackward();
    keyboard.InsertText("ris");
    // The label follows the keyboard only when a frame runs: "Bob" loses its b, gains "ris" and
    // shows as "Boris|". The caret is never part of the field's text.
    Frame();
    EXPECT_EQ(label.text, "Boris|");
    EXPECT_TRUE(ends.empty()) << "nothing is submitted while typing";
    keyboard.Submit();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(field.GetText(), "Boris");
    EXPECT_EQ(label.text, "Boris");
    EXPECT_EQ(ends, std::vector<std::string>{"Boris"});
}

TEST_F(InputFieldEditTest, TypingPastTheLimitIsCutByCharacters) {
    field.SetCharacterLimit(5);
    field.BeginEdit();
    keyboard.InsertText("Пётр");
    Frame();
    // Three of the 5 characters are taken by "Bob", so two letters of the name fit. The keyboard's
    // own text is cut too, not just the label.
    EXPECT_EQ(keyboard.Text(), "BobПё");
    EXPECT_EQ(label.text, "BobПё|");
}

TEST_F(InputFieldEditTest, CancellingOrHidingTheFieldKeepsTheText) {
    field.BeginEdit();
    keyboard.InsertText("by");
    keyboard.Cancel();
    EXPECT_EQ(field.GetText(), "Bob");
    EXPECT_EQ(label.text, "Bob");

    field.BeginEdit();
    keyboard.InsertText("by");
    // Hiding the object in the middle of an edit acts like Cancel: the keyboard closes and "by" is
    // lost.
    object.SetActive(false);
    EXPECT_FALSE(keyboard.Active());
    EXPECT_EQ(field.GetText(), "Bob");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldEditTest, FinishingTheEditSubmitsWhatWasTyped) {
    field.BeginEdit();
    keyboard.InsertText("by");
    InputField::FinishEditing();
    EXPECT_EQ(ends, std::vector<std::string>{"Bobby"});
    InputField::FinishEditing();
    EXPECT_EQ(ends.size(), 1u) << "no edit is running any more";
}

TEST_F(InputFieldEditTest, AnEmptyEditShowsNoPlaceholderUntilItEnds) {
    field.SetText("", false);
    field.BeginEdit();
    Frame();
    EXPECT_FALSE(hint.Enabled());
    EXPECT_EQ(label.text, "|");
    // Cancelling leaves the text empty, so the placeholder comes back; during the edit the caret
    // took its place.
    keyboard.Cancel();
    EXPECT_TRUE(hint.Enabled());
}

TEST_F(InputFieldEditTest, AFieldThatCannotBeEditedOpensNoKeyboard) {
    field.interactable = false;
    EXPECT_FALSE(field.BeginEdit());
    EXPECT_FALSE(keyboard.Active());
}

} // namespace
} // namespace ruckus::test
