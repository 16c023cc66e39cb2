#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace ruckus {

class Text;

/// One row of the full player list: name, score and the short player id.
class PlayersRowItem : public ComponentBase<PlayersRowItem> {
public:
    Ref<Text> playerName;
    Ref<Text> score;
    /// Optional.
    Ref<Text> playerId;
    /// The local player's row: the row's own image takes it.
    Color highlightColor{1.0f, 0.85f, 0.3f, 0.45f};
};

} // namespace ruckus
