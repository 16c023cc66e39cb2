#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace ruckus {

class Text;

/// One line of the live free-for-all ranking: a player's name and score.
class PlayerDeathmatchListItem : public ComponentBase<PlayerDeathmatchListItem> {
public:
    Ref<Text> playerName;
    Ref<Text> score;
    /// The local player's line: the image behind the name takes it.
    Color highlightColor{1.0f, 0.85f, 0.3f, 0.6f};
};

} // namespace ruckus
