/*
 * Null-tolerant setters for template objects: each checks its reference first and does nothing
 * when it is unset, and SetNumber goes through SetText to share that check. Hiding a label
 * deactivates its whole object.
 */
#include "hud/WidgetValues.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ruckus {

void WidgetValues::Show(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void WidgetValues::Show(const Ref<Text>& label, bool shown) {
    if (label) {
        label->GetGameObject().SetActive(shown);
    }
}

void WidgetValues::SetText(const Ref<Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

void WidgetValues::SetNumber(const Ref<Text>& label, int value) {
    SetText(label, std::to_string(value));
}

} // namespace ruckus
