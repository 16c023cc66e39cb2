/*
 * Fills one row of a final table from a character. Fill writes the texts, ShowIcon sets the
 * picture and Highlight marks the local player's row; they touch different properties and need no
 * fixed order. The values are copied once as text, so the row does not follow later changes.
 */
#include "hud/TeamPlayerRowFinal.h"

#include "character/CharacterMotor.h"
#include "hud/WidgetValues.h"
#include "platform/content/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace ruckus {

namespace {

const ComponentType<TeamPlayerRowFinal> type{
    "TeamPlayerRowFinal",
    {Field("playerIcon", &TeamPlayerRowFinal::playerIcon),
     Field("playerName", &TeamPlayerRowFinal::playerName), Field("kills", &TeamPlayerRowFinal::kills),
     Field("killAssists", &TeamPlayerRowFinal::killAssists), Field("deaths", &TeamPlayerRowFinal::deaths),
     Field("score", &TeamPlayerRowFinal::score), Field("background", &TeamPlayerRowFinal::background),
     Field("highlightColor", &TeamPlayerRowFinal::highlightColor)}};

} // namespace

void TeamPlayerRowFinal::Fill(const CharacterMotor& character) {
    WidgetValues::SetText(playerName, character.playerInfo.name);
    // Kills come from the character itself, the other counters from its playerInfo.
    WidgetValues::SetText(kills, std::to_string(character.fragsCount));
    WidgetValues::SetText(killAssists, std::to_string(character.playerInfo.killAssistsCount));
    WidgetValues::SetText(deaths, std::to_string(character.playerInfo.deathCount));
    WidgetValues::SetText(score, std::to_string(character.playerInfo.score));
}

void TeamPlayerRowFinal::ShowIcon(const CharacterMotor& character, Color teamColor) {
    if (!playerIcon) {
        return;
    }
    playerIcon->sprite = character.playerInfo.playerIcon;
    // The team colour is used only when the picture name is empty; a character with a picture gets
    // white, so the team colour does not tint it.
    playerIcon->color = character.playerInfo.playerIcon.empty() ? teamColor : Color::White;
}

// Nothing here undoes the marking, so a row reused for another player would keep it.
void TeamPlayerRowFinal::Highlight() {
    if (background) {
        background->color = highlightColor;
    }
    for (const Ref<Text>* label : {&playerName, &kills, &killAssists, &deaths, &score}) {
        if (*label) {
            (*label)->SetBold(true);
        }
    }
}

} // namespace ruckus
