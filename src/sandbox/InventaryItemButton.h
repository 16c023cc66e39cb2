#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>

namespace ruckus {

class GameObject;
class Image;
class Text;

/// One button of the catalogue window: a category tab or an object, with its icon, its title
/// and a lock for objects that are for sale and not bought.
class InventaryItemButton : public ComponentBase<InventaryItemButton> {
public:
    Ref<Image> icon;
    Ref<Text> title;
    Ref<GameObject> lockImg;

    void Set(const std::string& picture, const std::string& text, bool locked) const;
};

} // namespace ruckus
