#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace ruckus {

template <class T>
class ComponentType;
class Text;

/// A one-line text entry. Its text never holds more than `CharacterLimit()` characters (UTF-8
/// characters, never bytes, so Russian text is never split; 0 = no limit). `textComponent` shows
/// the text as typed (never as markup) and `placeholder` shows while it is empty. `onValueChanged`
/// runs on every change of the text, `onEndEdit` when the player finishes editing.
///
/// A tap on the field (routed by the event system) opens the device's text keyboard; the field
/// follows the typing every frame, confirms it on Done and goes back to the text it had on
/// Cancel. One field is edited at a time; hiding the field ends its edit as a cancel.
class InputField : public ComponentBase<InputField, Selectable> {
public:
    BoundEvent<const std::string&> onValueChanged;
    BoundEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    /// Shows a '*' for each character (passwords).
    bool masked = false;

    const std::string& GetText() const { return text; }
    /// Cut to the limit; a change notifies onValueChanged unless `notify` is false.
    void SetText(std::string value, bool notify = true);
    int CharacterLimit() const { return characterLimit; }
    /// Negative counts as 0 (no limit); the current text is cut to a new, lower limit.
    void SetCharacterLimit(int limit);

    /// The player typed `typed` and closed the keyboard: the text is set (cut to the limit) and
    /// onEndEdit runs with it. False, and no change, when not interactable.
    bool Submit(std::string typed);

    /// Opens the keyboard on the field's text (a tap does this). False when not interactable.
    bool BeginEdit();
    /// Whether the keyboard is editing this field now.
    bool IsEditing() const;

    void Awake() override { ShowText(); }
    void Update() override;
    void OnDisable() override;
    void OnValidate();

private:
    void ShowText();
    void EndEdit();

    std::string text;
    int characterLimit = 0;
    /// The text when the edit began, for a cancel.
    std::string textBeforeEdit;

    static const ComponentType<InputField> contentType;
};

} // namespace ruckus
