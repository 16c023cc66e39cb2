/*
 * Compares the character's team with the one last painted and repaints on a difference. Awake
 * saves the original colours by index and Paint restores them by the same index, so the renderers
 * list must keep its size and order after Awake.
 */
#include "character/TeamColors.h"

#include "character/CharacterMotor.h"
#include "match/DataModel.h"
#include "platform/content/ComponentType.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<TeamColors> type{
    "TeamColors", {Field("character", &TeamColors::character), Field("renderers", &TeamColors::renderers)}};

} // namespace

void TeamColors::Awake() {
    for (const Ref<MeshRenderer>& renderer : renderers) {
        // White fills the place of a missing renderer, which keeps both lists the same length.
        ownColors.push_back(renderer ? renderer->color : Color::White);
    }
}

void TeamColors::LateUpdate() {
    const TeamID team = character ? character->myTeam : TeamID::None;
    // painted starts empty, which differs even from TeamID::None, so the first LateUpdate paints.
    if (painted != team) {
        Paint(team);
    }
}

void TeamColors::Paint(TeamID team) {
    const DataModel* catalogue = DataModel::instance();
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) {
            continue;
        }
        const bool teamColour = team != TeamID::None && catalogue != nullptr;
        renderers[i]->color = teamColour ? catalogue->TeamColor(team) : ownColors[i];
    }
    painted = team;
}

} // namespace ruckus
