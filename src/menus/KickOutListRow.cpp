/*
 * Writes a player's number and name into the two labels of a kick-list row, skipping a label that
 * is not set.
 */
#include "menus/KickOutListRow.h"

#include "platform/content/ComponentType.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<KickOutListRow> type{"KickOutListRow",
                                         {Field("indexText", &KickOutListRow::indexText),
                                          Field("playerNameText", &KickOutListRow::playerNameText)}};

} // namespace

void KickOutListRow::SetIndex(int index) {
    if (indexText) {
        indexText->text = std::to_string(index);
    }
}

void KickOutListRow::SetPlayerName(const std::string& name) {
    if (playerNameText) {
        // With rich text off, markup typed into a name shows as characters instead of styling the
        // row; line breaks and other control characters are removed too.
        playerNameText->richText = false;
        playerNameText->text = Utf8::WithoutControls(name);
    }
}

} // namespace ruckus
