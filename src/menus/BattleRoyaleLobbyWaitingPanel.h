#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class AudioSource;
class CharacterMotor;
class Text;

/// The battle-royale lobby: counts the players who have joined against the room's maximum and,
/// once the room is full, starts the match (the master client sends the start). Outside the two
/// battle-royale modes it hides itself.
class BattleRoyaleLobbyWaitingPanel : public ComponentBase<BattleRoyaleLobbyWaitingPanel> {
public:
    /// Seconds between the room filling up and the start.
    static constexpr float kStartDelaySeconds = 0.6f;

    /// The panel of the current map scene, or none.
    static BattleRoyaleLobbyWaitingPanel* instance();

    Ref<Text> maxPlayersText;
    Ref<Text> currentPlayersText;
    Ref<AudioSource> gameStartSoundNope;
    Ref<GameObject> GO;
    bool isWaiting = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnNewPlayerConnected(CharacterMotor& player);
    void OnPlayerDisconnected();
    /// Characters that have joined so far (the list as the match controller keeps it).
    static int JoinedCount();
    Routine StartGame();

    Subscription playerJoined;
    Subscription playerLeft;
};

} // namespace ruckus
