/*
 * Registers the name, score and highlight colour fields of a ranking line; the component only
 * holds them and has no behaviour of its own.
 */
#include "hud/PlayerDeathmatchListItem.h"

#include "platform/content/ComponentType.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<PlayerDeathmatchListItem> type{
    "PlayerDeathmatchListItem",
    {Field("playerName", &PlayerDeathmatchListItem::playerName),
     Field("score", &PlayerDeathmatchListItem::score),
     Field("highlightColor", &PlayerDeathmatchListItem::highlightColor)}};

} // namespace

} // namespace ruckus
