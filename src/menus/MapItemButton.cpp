/*
 * Fills one entry of a map list with a picture, a name and a selection mark; each part is
 * optional, and a setter whose part is unset does nothing.
 */
#include "menus/MapItemButton.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<MapItemButton> type{"MapItemButton",
                                        {Field("icon", &MapItemButton::icon),
                                         Field("nameLabel", &MapItemButton::nameLabel),
                                         Field("selectionImg", &MapItemButton::selectionImg)}};

} // namespace

void MapItemButton::Select(bool select) {
    if (selectionImg) {
        selectionImg->SetActive(select);
    }
}

bool MapItemButton::IsSelected() const {
    // The mark's own active flag is the only record of the selection, so a button without a mark
    // reads as unselected even after Select(true).
    return selectionImg && selectionImg->ActiveSelf();
}

void MapItemButton::SetName(const std::string& val) {
    if (nameLabel) {
        nameLabel->text = val;
    }
}

void MapItemButton::SetIcon(const std::string& img) {
    if (icon) {
        icon->sprite = img;
    }
}

} // namespace ruckus
