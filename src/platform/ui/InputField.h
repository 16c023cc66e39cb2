#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace ruckus {

template <class T>
class ComponentType;
class Text;

/// A one-line text entry. Its text never holds more than `CharacterLimit()` characters (UTF-8
/// characters, never bytes, so Russian text is never split; 0 = no limit). `textComponent` shows
/// the text and `placeholder` shows while it is empty. `onValueChanged` runs on every change of
/// the text, `onEndEdit` when the player finishes editing.
///
/// A press on the field starts an edit: the device's text keyboard opens with the field's text,
/// and the field shows what is typed (cut to the limit) with a caret. Done on the keyboard (Return
/// on desktop) or a press anywhere else ends the edit and submits the text; cancelling it (Escape
/// or back) or hiding the field keeps the text as it was.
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

    /// Opens the keyboard on the field's text (a press on the field calls it). False, and no
    /// edit, when not interactable.
    bool BeginEdit();
    bool IsEditing() const { return keyboardClosed.Connected(); }
    /// Ends the current engine's edit, if one is running, as if Done was pressed (a press
    /// elsewhere calls it).
    static void FinishEditing();

    void Awake() override { ShowText(); }
    void Update() override;
    void OnDisable() override;
    void OnValidate();

private:
    void ShowText();
    /// What the label shows for text: as typed (never as markup), or masked.
    std::string Shown(const std::string& value) const;
    void OnKeyboardClosed();

    std::string text;
    int characterLimit = 0;
    Subscription keyboardClosed;

    static const ComponentType<InputField> contentType;
};

} // namespace ruckus
