/*
 * Puts a picture, a text and a lock state on one catalogue button through three optional
 * references.
 */
#include "sandbox/InventaryItemButton.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<InventaryItemButton> type{"InventaryItemButton",
                                              {Field("icon", &InventaryItemButton::icon),
                                               Field("title", &InventaryItemButton::title),
                                               Field("lockImg", &InventaryItemButton::lockImg)}};

} // namespace

// A reference that is not set is skipped, so a template may go without a title or a lock. The lock
// is switched both ways, so a later call with locked false hides it again.
void InventaryItemButton::Set(const std::string& picture, const std::string& text, bool locked) const {
    if (icon) {
        icon->sprite = picture;
    }
    if (title) {
        title->text = text;
    }
    if (lockImg) {
        lockImg->SetActive(locked);
    }
}

} // namespace ruckus
