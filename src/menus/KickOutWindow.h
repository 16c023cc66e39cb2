#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class CharacterMotor;
class RectTransform;

/// The master client's kick list: every other player of the match with a button that kicks
/// them. "KickPlayer" goes to every client on the window's own scene view; only a call from the
/// room's master client counts, and the kicked player's client shows the alert and leaves the
/// room 1.14 s later (the server removes a kicked player that stays).
class KickOutWindow : public ComponentBase<KickOutWindow> {
public:
    /// Seconds between the kick and leaving the room.
    static constexpr float kLeaveDelaySeconds = 1.14f;

    Ref<RectTransform> rowsContainer;
    Ref<GameObject> window;
    /// A row kept hidden in the window; each listed player gets a copy.
    Ref<GameObject> rowPrefab;
    Ref<GameObject> kickedMeAlert;
    /// The button that opens the window; shown to the master client of an online room only.
    Ref<GameObject> openButton;
    /// From one row to the next down the list.
    float rowStep = -64.0f;

    void Awake() override;
    void Update() override;

    void OpenWindow();
    void CloseWindow();
    /// The list of the other players, in the match controller's order, numbered from 1.
    void CreatePlayersList();
    /// A row's tap: on the master client, kicks the player of that character.
    void OnKickBtnClick(int viewId);
    /// Remote call from the master client: the character with that view id is kicked.
    void KickPlayer(int viewId);

private:
    void AddRow(const CharacterMotor& character, int index);
    void KickMe();
    static bool MayKick();

    std::vector<Ref<GameObject>> rows;
    std::vector<Subscription> rowClicks;
    Subscription playerLeft;
};

} // namespace ruckus
