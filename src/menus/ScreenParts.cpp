/*
 * Copies, places and removes list rows for the menu screens, and switches optional objects on or
 * off.
 */
#include "menus/ScreenParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ruckus {

GameObject& ScreenParts::AddRow(const GameObject& prototype, RectTransform& list, Vector2 position) {
    GameObject& row = Object::Instantiate(prototype, &list.GetTransform());
    row.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = row.GetComponent<RectTransform>()) {
        rect->anchoredPosition = position;
    }
    // Activated last, so a row copied from an inactive prototype first appears with its scale and
    // position already set.
    row.SetActive(true);
    return row;
}

void ScreenParts::RemoveRow(GameObject& row) {
    row.SetActive(false);
    Object::Destroy(row);
}

void ScreenParts::SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace ruckus
