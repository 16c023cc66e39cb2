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
/// the text and `placeholder` shows while it is empty. `onValueChanged` runs on every change of
/// the text, `onEndEdit` when the player finishes editing.
class InputField : public ComponentBase<InputField, Selectable> {
public:
    BoundEvent<const std::string&> onValueChanged;
    BoundEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    const std::string& GetText() const { return text; }
    /// Cut to the limit; a change notifies onValueChanged unless `notify` is false.
    void SetText(std::string value, bool notify = true);
    int CharacterLimit() const { return characterLimit; }
    /// Negative counts as 0 (no limit); the current text is cut to a new, lower limit.
    void SetCharacterLimit(int limit);

    /// The player typed `typed` and closed the keyboard: the text is set (cut to the limit) and
    /// onEndEdit runs with it. False, and no change, when not interactable.
    bool Submit(std::string typed);

    void Awake() override { ShowText(); }
    void OnValidate();

private:
    void ShowText();

    std::string text;
    int characterLimit = 0;

    static const ComponentType<InputField> contentType;
};

} // namespace ruckus
