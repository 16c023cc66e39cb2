#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class GameObject;
class Text;

/// What the scoreboards write into their template objects; an object the template leaves unset
/// is skipped.
class WidgetValues {
public:
    static void Show(const Ref<GameObject>& object, bool shown);
    /// Shows or hides the label's own object.
    static void Show(const Ref<Text>& label, bool shown);
    static void SetText(const Ref<Text>& label, std::string text);
    static void SetNumber(const Ref<Text>& label, int value);
};

} // namespace ruckus
