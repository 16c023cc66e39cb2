#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class RectTransform;
class Text;

/// The player's level and a bar of the experience towards the current level's threshold, in
/// the menus; it follows every experience gain.
class PlayerLevelWidget : public ComponentBase<PlayerLevelWidget> {
public:
    /// The bar's fill, anchored at the left of its background (its parent).
    Ref<RectTransform> progressLine;
    Ref<Text> playerLevelLabel;

    void Start() override;
    void Refresh();

private:
    Subscription expChanged;
};

} // namespace ruckus
