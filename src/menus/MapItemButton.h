#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class Image;
class Text;

/// A map button of a map list: the map's icon and name, and a selection mark.
class MapItemButton : public ComponentBase<MapItemButton> {
public:
    Ref<Image> icon;
    Ref<Text> nameLabel;
    Ref<GameObject> selectionImg;

    /// Shows or hides the selection mark.
    void Select(bool select);
    bool IsSelected() const;
    void SetName(const std::string& val);
    /// The icon's picture by its asset name.
    void SetIcon(const std::string& img);
};

} // namespace ruckus
