#include "platform/ui/InputField.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

namespace {

/// The field the keyboard is editing in this engine, or none.
struct InputFieldStatics {
    Ref<InputField> editing;
};

Ref<InputField>& Editing() {
    return EngineLocal<InputFieldStatics>().editing;
}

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
    SetText(text);
}

bool InputField::Submit(std::string typed) {
    if (!IsInteractable()) {
        return false;
    }
    SetText(std::move(typed));
    onEndEdit.Invoke(text);
    return true;
}

bool InputField::BeginEdit() {
    if (!IsInteractable()) {
        return false;
    }
    if (InputField* other = Editing().Get(); other != nullptr && other != this) {
        other->EndEdit();
    }
    textBeforeEdit = text;
    Editing() = Ref<InputField>(this);
    TouchScreenKeyboard::Open(text, TouchScreenKeyboardType::Default,
                              placeholder ? placeholder->text : std::string());
    ShowText();
    return true;
}

bool InputField::IsEditing() const {
    return Editing().Get() == this;
}

void InputField::Update() {
    if (!IsEditing()) {
        return;
    }
    TouchScreenKeyboard& keyboard = TouchScreenKeyboard::Current();
    switch (keyboard.GetStatus()) {
    case TouchScreenKeyboard::Status::Visible:
        SetText(keyboard.Text());
        // The keyboard holds no more than the field takes, so deleting acts on what is shown.
        keyboard.SetText(text);
        break;
    case TouchScreenKeyboard::Status::Done:
        Editing() = {};
        Submit(keyboard.Text());
        ShowText();
        break;
    case TouchScreenKeyboard::Status::Canceled:
        Editing() = {};
        SetText(textBeforeEdit);
        ShowText();
        break;
    }
}

void InputField::OnDisable() {
    if (IsEditing()) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    Editing() = {};
    TouchScreenKeyboard::Current().Close();
    SetText(textBeforeEdit);
    ShowText();
}

void InputField::ShowText() {
    if (textComponent) {
        const std::string shown = masked ? std::string(Utf8::Length(text), '*') : text;
        // A caret while the keyboard edits the field.
        textComponent->text = IsEditing() ? shown + "|" : shown;
        // What a player typed is shown as typed: a '<' never opens a tag.
        textComponent->richText = false;
    }
    if (placeholder) {
        placeholder->SetEnabled(text.empty() && !IsEditing());
    }
}

void InputField::OnValidate() {
    characterLimit = std::max(characterLimit, 0);
    if (characterLimit > 0) {
        text = Utf8::Left(text, static_cast<size_t>(characterLimit));
    }
}

} // namespace ruckus
