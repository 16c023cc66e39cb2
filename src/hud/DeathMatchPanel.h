#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class CharacterMotor;
class PlayerDeathmatchListItem;
class Transform;

/// The live free-for-all ranking beside the score widget: one line per player, the best score
/// first, kept in order as players join, leave and score.
class DeathMatchPanel : public ComponentBase<DeathMatchPanel> {
public:
    /// A character and its line.
    struct PlayerItem {
        Ref<CharacterMotor> player;
        Ref<PlayerDeathmatchListItem> item;
    };

    /// A template with a PlayerDeathmatchListItem on its root.
    TemplateRef listItemPrefab;
    Ref<Transform> listContainer;
    std::vector<PlayerItem> list;

    void Awake() override;

    void OnPlayerJoined(CharacterMotor& player);
    void OnPlayerDisconnected(CharacterMotor& player);
    void OnScoreChanged(CharacterMotor& player);
    /// Best score first; the lines follow.
    void Sort();

private:
    Subscription playerJoined;
    Subscription playerDisconnected;
    Subscription scoreChanged;
};

} // namespace ruckus
