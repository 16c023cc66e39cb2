#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace ruckus {

class CharacterMotor;
class Image;
class Text;

/// One player's row of a final table: name, kills, assists, deaths and score.
class TeamPlayerRowFinal : public ComponentBase<TeamPlayerRowFinal> {
public:
    Ref<Image> playerIcon;
    Ref<Text> playerName;
    Ref<Text> kills;
    Ref<Text> killAssists;
    Ref<Text> deaths;
    Ref<Text> score;
    Ref<Image> background;
    /// The local player's row background.
    Color highlightColor{1.0f, 0.85f, 0.3f, 0.45f};

    /// Shows the character's name and match counters.
    void Fill(const CharacterMotor& character);
    /// Shows the character's picture (its team's colour where it has none).
    void ShowIcon(const CharacterMotor& character, Color teamColor);
    /// Marks the local player's row: the highlight background and bold texts.
    void Highlight();
};

} // namespace ruckus
