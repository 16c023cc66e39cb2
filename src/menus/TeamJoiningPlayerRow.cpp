/*
 * Writes a player's name and frag count into the texts of one team list row, skipping a text that
 * is not set.
 */
#include "menus/TeamJoiningPlayerRow.h"

#include "platform/content/ComponentType.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<TeamJoiningPlayerRow> type{"TeamJoiningPlayerRow",
                                               {Field("playerName", &TeamJoiningPlayerRow::playerName),
                                                Field("fragsCount", &TeamJoiningPlayerRow::fragsCount)}};

} // namespace

void TeamJoiningPlayerRow::SetPlayerName(const std::string& name) {
    if (playerName) {
        // With rich text off, formatting tags typed into a name show as ordinary characters;
        // control characters are taken out as well.
        playerName->richText = false;
        playerName->text = Utf8::WithoutControls(name);
    }
}

void TeamJoiningPlayerRow::SetFragsCount(int frags) {
    if (fragsCount) {
        fragsCount->text = std::to_string(frags);
    }
}

} // namespace ruckus
