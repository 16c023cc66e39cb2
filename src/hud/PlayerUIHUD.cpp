/*
 * Applies a team colour, a name and a health fraction to one name plate. The setters are
 * independent and can be called in any order; each skips a text or image that is not assigned, so
 * a plate may lack either.
 */
#include "hud/PlayerUIHUD.h"

#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ruckus {

namespace {

const ComponentType<PlayerUIHUD> type{"PlayerUIHUD",
                                      {Field("playerName", &PlayerUIHUD::playerName),
                                       Field("hpLine", &PlayerUIHUD::hpLine),
                                       Field("rectTransform", &PlayerUIHUD::rectTransform)}};

} // namespace

void PlayerUIHUD::SetTeam(TeamID team) {
    const GameController* controller = GameController::instance();
    // Without a game controller there are no team colours to ask for, and the plate turns white.
    const Color colour = controller != nullptr ? controller->GetTeamColor(team) : Color::White;
    if (playerName) {
        playerName->color = colour;
    }
    if (hpLine) {
        hpLine->color = colour;
    }
}

void PlayerUIHUD::SetPlayerName(const std::string& name) {
    if (playerName) {
        playerName->text = name;
    }
}

void PlayerUIHUD::UpdateHP_K(float k) {
    if (hpLine) {
        hpLine->SetFillAmount(k);
    }
}

void PlayerUIHUD::ShowHPLine(bool show) {
    if (!hpLine) {
        return;
    }
    // The parent is the line's background, so switching it takes the fill along; hiding the image
    // alone would leave an empty bar.
    if (Transform* parent = hpLine->GetTransform().Parent()) {
        parent->GetGameObject().SetActive(show);
    }
}

} // namespace ruckus
