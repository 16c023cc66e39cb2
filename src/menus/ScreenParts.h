#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace ruckus {

class GameObject;
class RectTransform;

/// What the menu screens and panels do alike with their parts: rows copied from a row template
/// into a list, and panels that may be absent from a screen's template.
class ScreenParts {
public:
    /// A shown copy of the row template under the list, its pivot at position (list units), at scale 1.
    static GameObject& AddRow(const GameObject& prototype, RectTransform& list, Vector2 position);
    /// Hides the row at once (its destruction waits for the end of the frame) and destroys it.
    static void RemoveRow(GameObject& row);
    /// Shows or hides the object, when there is one.
    static void SetShown(const Ref<GameObject>& object, bool shown);
};

} // namespace ruckus
