#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace ruckus {

class Button;
class CharacterMotor;
class Image;
class Text;

/// What the local player sees after dying: who killed them, a short countdown, then a continue
/// button that respawns them and brings the match interface back. In the battle royales there
/// is no coming back: the button stays off.
class MyKillerWindow : public ComponentBase<MyKillerWindow> {
public:
    /// Seconds before continue can be pressed.
    static constexpr float RespawnDelay = 3.0f;

    Ref<GameObject> myWindow;
    Ref<Text> killerName;
    Ref<Button> continueBtn;
    Ref<Text> counterText;
    /// Shown instead of the killer's name when the death had no killer (a fall, one's own grenade).
    Ref<GameObject> noKillerLabel;
    /// The continue button's image, dimmed while it cannot be pressed.
    Ref<Image> continueImage;

    void Start() override;

    /// The local character died.
    void OnPlayerCrashed(CharacterMotor& character);
    void OnContinueClick();
    /// Seconds until continue can be pressed; 0 once it can (or the window is closed).
    float TimeLeft() const { return timeLeft; }

private:
    Routine FollowTheLocalCharacter();
    Routine Countdown();
    void SetContinueInteractable(bool interactable);
    void OnMatchFinished();
    /// The character came back by other means (a headless player's own respawn).
    void OnPlayerRespawned();
    void Close();
    bool IsShown() const;

    Subscription matchFinished;
    Subscription playerCrashed;
    Subscription playerRespawned;
    RoutineHandle countdown;
    float timeLeft = 0.0f;
    Color continueColor = Color::White;
};

} // namespace ruckus
