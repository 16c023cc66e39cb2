/*
 * Edits a text value through the on-screen keyboard, with one edited field per engine. BeginEdit
 * ends any earlier edit, opens the keyboard and subscribes to its closing; that subscription is
 * also what marks the field as editing. Update mirrors the typed text into the label, while the
 * stored text stays untouched until OnKeyboardClosed submits it or drops it. ShowText then
 * restores the label and placeholder from the stored text.
 */
#include "platform/ui/InputField.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

/// The field that holds the keyboard in this engine, if any.
struct InputFieldEditing {
    Ref<InputField> field;
};

Ref<InputField>& EditedField() {
    return EngineLocal<InputFieldEditing>().field;
}

constexpr std::string_view kCaret = "|";

} // namespace

const ComponentType<InputField> InputField::contentType{
    "InputField",
    {Field("interactable", &InputField::interactable), Field("text", &InputField::text),
     Field("characterLimit", &InputField::characterLimit), Field("textComponent", &InputField::textComponent),
     Field("placeholder", &InputField::placeholder), Field("masked", &InputField::masked),
     Field("onValueChanged", &InputField::onValueChanged), Field("onEndEdit", &InputField::onEndEdit)}};

void InputField::SetText(std::string value, bool notify) {
    if (characterLimit > 0) {
        value = Utf8::Left(value, static_cast<size_t>(characterLimit));
    }
    // Compared after the cut: with a limit of 3 and the text "abc", setting "abcd" changes nothing
    // and notifies nobody.
    if (value == text) {
        return;
    }
    text = std::move(value);
    ShowText();
    if (notify) {
        onValueChanged.Invoke(text);
    }
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(limit, 0);
    // Runs the current text through the new limit, so lowering it from 5 to 3 turns "hello" into
    // "hel" and raises onValueChanged.
    SetText(text);
}

bool InputField::Submit(std::string typed) {
    if (!IsInteractable()) {
        return false;
    }
    SetText(std::move(typed));
    // Runs even when the submitted text equals the old one, unlike onValueChanged.
    onEndEdit.Invoke(text);
    return true;
}

bool InputField::BeginEdit() {
    if (!IsInteractable()) {
        return false;
    }
    // Must come before Open, so the earlier field receives its own typed text before the keyboard
    // is given this field's.
    FinishEditing();
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open(
        text, TouchScreenKeyboardType::Default, placeholder ? placeholder->text : std::string());
    EditedField() = Ref<InputField>(this);
    keyboardClosed = keyboard->ActiveChanged().Add([this](bool active) {
        if (!active) {
            OnKeyboardClosed();
        }
    });
    // Shows the caret and hides the placeholder at once instead of on the next update.
    Update();
    return true;
}

void InputField::FinishEditing() {
    if (EditedField()) {
        TouchScreenKeyboard::Current().Submit();
    }
}

void InputField::Update() {
    if (!IsEditing()) {
        return;
    }
    TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
    if (characterLimit > 0 && Utf8::Length(keyboard.Text()) > static_cast<size_t>(characterLimit)) {
        // Cuts the keyboard's own text, so characters over the limit do not pile up unseen behind
        // the label.
        keyboard.SetText(Utf8::Left(keyboard.Text(), static_cast<size_t>(characterLimit)));
    }
    if (textComponent) {
        textComponent->text = Shown(keyboard.Text()) + std::string(kCaret);
    }
    if (placeholder) {
        placeholder->SetEnabled(false);
    }
}

void InputField::OnDisable() {
    if (IsEditing()) {
        TouchScreenKeyboard::Current().Cancel();
    }
}

void InputField::OnKeyboardClosed() {
    // The edit is cleared before Submit, whose listeners may begin a new one; clearing afterwards
    // would wipe that new edit.
    keyboardClosed.Reset();
    if (EditedField().Get() == this) {
        EditedField() = {};
    }
    const TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
    if (keyboard.Done() && IsInteractable()) {
        Submit(keyboard.Text());
    }
    // Needed even after Submit: SetText returns early on unchanged text, which would leave the
    // caret in the label.
    ShowText();
}

std::string InputField::Shown(const std::string& value) const {
    // Counts characters, not bytes: a six-letter Cyrillic word takes twelve bytes in UTF-8 and
    // shows six stars.
    return masked ? std::string(Utf8::Length(value), '*') : value;
}

void InputField::ShowText() {
    if (textComponent) {
        textComponent->text = Shown(text);
        // What a player typed is shown as typed: a '<' never opens a tag.
        textComponent->richText = false;
    }
    if (placeholder) {
        placeholder->SetEnabled(text.empty());
    }
}

void InputField::OnValidate() {
    characterLimit = std::max(characterLimit, 0);
    if (characterLimit > 0) {
        text = Utf8::Left(text, static_cast<size_t>(characterLimit));
    }
}

} // namespace ruckus
