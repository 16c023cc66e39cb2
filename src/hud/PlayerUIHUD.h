#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <string>

namespace ruckus {

class CharacterMotor;
class Image;
class RectTransform;
class Text;
class Transform;

/// One name plate over a character (or an occupied vehicle): its name and, for characters, a
/// health line, both in the colour of its team. The HUD manager places it every frame.
class PlayerUIHUD : public ComponentBase<PlayerUIHUD> {
public:
    /// The view id of the character or vehicle followed.
    int id = 0;
    Ref<Text> playerName;
    /// A horizontally filled image inside its own parent object (the line's background).
    Ref<Image> hpLine;
    /// The character followed; none for vehicles.
    Ref<CharacterMotor> player;
    Ref<RectTransform> rectTransform;
    /// The world point followed: the character's or vehicle's hudPivot.
    Ref<Transform> target;

    void SetTeam(TeamID team);
    void SetPlayerName(const std::string& name);
    /// Shows the fraction k (0..1) of the health line, from the left.
    void UpdateHP_K(float k);
    void ShowHPLine(bool show);
};

} // namespace ruckus
