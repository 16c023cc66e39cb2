/*
 * Registers the texts and the highlight colour of a player list row; the row only holds them and
 * does no work itself.
 */
#include "hud/PlayersRowItem.h"

#include "platform/content/ComponentType.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<PlayersRowItem> type{
    "PlayersRowItem",
    {Field("playerName", &PlayersRowItem::playerName), Field("score", &PlayersRowItem::score),
     Field("playerId", &PlayersRowItem::playerId), Field("highlightColor", &PlayersRowItem::highlightColor)}};

} // namespace

} // namespace ruckus
