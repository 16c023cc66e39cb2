/*
 * Paints a team's base in its own-side or other-side colour, and switches the object off outside
 * capture the flag. Start either deactivates the object or launches Colouring, which waits for the
 * local player's team and then paints once, so a later change of team does not repaint the base.
 */
#include "modes/FlagPoint.h"

#include "character/CharacterMotor.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineWaits.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<FlagPoint> type{
    "FlagPoint", {Field("team", &FlagPoint::team), Field("parentTeamBase", &FlagPoint::parentTeamBase)}};

} // namespace

Color FlagPoint::ColourFor(TeamID team) {
    const CharacterMotor* local = GameController::LocalPlayer();
    const DataModel* catalogue = DataModel::instance();
    if (local == nullptr || local->myTeam == TeamID::None || catalogue == nullptr) {
        return Color::Black;
    }
    // A team of None also gets team B's colour, because the local team cannot be None here.
    return team == local->myTeam ? catalogue->teamA_Color : catalogue->teamB_Color;
}

void FlagPoint::Start() {
    if (MultiplayerController::gameType() != GameMode::CaptureFlag) {
        GetGameObject().SetActive(false);
        return;
    }
    StartRoutine(Colouring());
}

Routine FlagPoint::Colouring() {
    // The local character reads its team from its spawn data just after it exists.
    co_await WaitUntil{[] {
        const CharacterMotor* local = GameController::LocalPlayer();
        return local != nullptr && local->myTeam != TeamID::None;
    }};
    // The wait does not cover the catalogue: if it is absent now, the base is painted black.
    const Color colour = ColourFor(team);
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        renderer->color = colour;
    }
}

} // namespace ruckus
