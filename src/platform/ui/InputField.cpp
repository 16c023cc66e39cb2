#include "platform/ui/InputField.h"

#include "platform/content/ComponentType.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ruckus {

const ComponentType<InputField> InputField::contentType{
    "InputField",
    {Field("interactable", &InputField::interactable), Field("text", &InputField::text),
     Field("characterLimit", &InputField::characterLimit), Field("textComponent", &InputField::textComponent),
     Field("placeholder", &InputField::placeholder), Field("onValueChanged", &InputField::onValueChanged),
     Field("onEndEdit", &InputField::onEndEdit)}};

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

void InputField::ShowText() {
    if (textComponent) {
        textComponent->text = text;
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
