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
    Subscription onChange =
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Subscription onEnd = field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
};

TEST_F(InputFieldTest, TheLimitCutsByCharactersNotBytes) {
    field.SetCharacterLimit(5);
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
    field.SetCharacterLimit(-4);
    EXPECT_EQ(field.CharacterLimit(), 0);
    field.SetText(std::string(300, 'x'));
    EXPECT_EQ(field.GetText().size(), 300u);
}

TEST_F(InputFieldTest, SubmitSetsTheTextAndEndsTheEditOnlyWhenInteractable) {
    field.SetCharacterLimit(3);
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
    field.SetText("", false);
    EXPECT_TRUE(hint.Enabled());
    EXPECT_EQ(changes, std::vector<std::string>{"Bob"});
}

class InputFieldEditTest : public InputFieldTest {
protected:
    InputFieldEditTest() {
        field.textComponent = label;
        field.SetText("Bob", false);
    }

    void Frame() { engine.Step(0.02f); }

    Text& label = GameObject::Create("Label").AddComponent<Text>();
    TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
};

TEST_F(InputFieldEditTest, TheFieldFollowsTheTypingWithinItsLimitAndDoneEndsTheEdit) {
    field.SetCharacterLimit(6);
    ASSERT_TRUE(field.BeginEdit());
    EXPECT_EQ(label.text, "Bob|") << "a caret while editing";
    keyboard.InsertText("ыйцукен");
    Frame();
    EXPECT_EQ(field.GetText(), "Bobыйц");
    EXPECT_EQ(keyboard.Text(), "Bobыйц") << "the keyboard holds no more than the field";
    keyboard.DeleteBackward();
    Frame();
    EXPECT_EQ(field.GetText(), "Bobый");
    keyboard.Submit();
    Frame();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(label.text, "Bobый");
    EXPECT_EQ(ends, std::vector<std::string>{"Bobый"});
}

TEST_F(InputFieldEditTest, CancelAndHidingTheFieldGoBackToTheTextBeforeTheEdit) {
    field.BeginEdit();
    keyboard.InsertText("by");
    Frame();
    keyboard.Cancel();
    Frame();
    EXPECT_EQ(field.GetText(), "Bob");
    EXPECT_EQ(label.text, "Bob");

    field.BeginEdit();
    keyboard.InsertText("by");
    Frame();
    object.SetActive(false);
    EXPECT_FALSE(keyboard.Active()) << "a hidden field closes its keyboard";
    EXPECT_EQ(field.GetText(), "Bob");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldEditTest, OpeningAnotherFieldEndsTheFirstEdit) {
    InputField& other = GameObject::Create("Other").AddComponent<InputField>();
    field.BeginEdit();
    keyboard.InsertText("by");
    Frame();
    other.BeginEdit();
    keyboard.InsertText("Ann");
    keyboard.Submit();
    Frame();
    EXPECT_EQ(field.GetText(), "Bob");
    EXPECT_EQ(other.GetText(), "Ann");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldEditTest, TypedMarkupIsShownAsTypedAndAMaskedFieldShowsStars) {
    field.SetText("<b>Bob</b>");
    EXPECT_FALSE(label.richText);
    EXPECT_EQ(label.VisibleText(), "<b>Bob</b>");
    field.masked = true;
    field.SetText("пароль");
    EXPECT_EQ(label.text, "******");
}

} // namespace
} // namespace ruckus::test
