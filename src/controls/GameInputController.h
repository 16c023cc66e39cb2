#pragma once

#include "controls/AutoFire.h"
#include "controls/IJoystickListener.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <optional>

namespace ruckus {

class CharacterMotor;
class JoystickController;
class Toggle;

/// The on-foot controls of the match HUD: receives the presses of the look area and the buttons,
/// turns a finger's drag into look input for the cameras and passes every command to the local
/// character, its weapon or the camera switcher. Touch devices track fingers by id (several at
/// once: one moves, one looks, another presses buttons); desktop builds use the mouse as finger 1.
class GameInputController : public ComponentBase<GameInputController>, public IJoystickListener {
public:
    /// The pitch range of the look offset, degrees.
    static constexpr float kMaxPitch = 60.0f;
    static constexpr float kMinPitch = -70.0f;
    /// Degrees of look across the whole screen width, normally and in the scope.
    static constexpr float kNormalLookDegrees = 320.0f;
    static constexpr float kScopeLookDegrees = 50.0f;
    /// The finger id of the look drag on desktop, where the mouse drives it.
    static constexpr int kMouseFingerId = 1;

    /// The controller of the current match HUD, or none.
    static GameInputController* instance();
    /// A look drag started (the first-person camera listens) or ended.
    static Event<>& RotationStarted();
    static Event<>& RotationFinished();
    static Event<bool>& AutoshootToggled();

    Ref<JoystickController> myJoystick;
    /// Look delta of this frame, screen pixels.
    Vector2 mouseDelta;
    /// Accumulated look offset, degrees: x yaw, y pitch (kMinPitch..kMaxPitch).
    Vector2 moveOffset;
    /// The look offset at the start of the current drag.
    Vector2 baseMoveOffset;
    /// The joystick's last output.
    Vector2 joystickDelta;
    /// Set by the current weapon.
    ShootBtnMode shootBtnMode = ShootBtnMode::ShootOnDown;
    Ref<GameObject> shootLongTapBtn;
    Ref<GameObject> shootNormalBtn;
    Ref<GameObject> sniperModeBtn;
    Ref<Toggle> autoshootToggle;
    bool autoshootEnabled = false;
    /// Degrees of look per screen pixel, horizontally and vertically.
    float _inwWidthGrad = 0.0f;
    float _inwHeightGrad = 0.0f;
    /// The finger of the look drag; -1 for none, kMouseFingerId for the mouse.
    int fingerId = -1;
    /// Screen positions of the look drag: at its start, last frame and this frame.
    Vector3 startTouchPos;
    Vector3 prevTouchPos;
    Vector3 curTouchPos;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Look area and fire buttons.
    void GeneralListenerAreaTouchDown();
    void GeneralListenerAreaTouchUp();
    void ShootBtnDown();
    void ShootBtnUp();
    /// The hold-to-charge fire button's release, with the fraction of its period held.
    void ShootBtnUp(float holdDuration);

    // Buttons.
    void OnJumpBtn();
    void EnterSniperModeBtnClick();
    /// grenadeType: 2 grenade, 4 smoke, 5 molotov.
    void GrenadeThrowBtnClick(int grenadeType);
    void ReloadBtnClick();
    void OnAutoshootToggle(bool isOn);
    /// The get-in button near a free vehicle, and the get-out button of the vehicle panels.
    void EnterCarBtnClick();
    void LeaveCarBtnClick();

    /// From the joystick every frame.
    void SetDelta(Vector2 delta) override;
    /// Sets the look gain for the scope (true) or the normal view.
    void EnterSniperMode(bool enter);
    void ShowSniperModeBtn(bool show);
    void SetShootBtnMode(ShootBtnMode mode);
    /// Stops the jetpack flight, ends the look drag and releases the joystick.
    void StopAll();

private:
    /// On desktop, a pointer locked by the window is a look drag that never ends.
    void FollowLockedPointer();
    void StartLookDrag();
    void EndLookDrag();
    /// The next drag continues from the offset reached.
    void SettleLookDrag();
    void FollowLookFinger();
    /// The screen position of the look finger now; none when it is no longer on the screen.
    std::optional<Vector2> LookFingerPosition() const;
    void ShowNormalFireButton() const;

    Subscription pauseModeChanged;
    Subscription ourPlayerKilled;
    Subscription matchFinished;
    /// The running look drag is the locked pointer's.
    bool lockedLook = false;
    AutoFire autoFire;
};

} // namespace ruckus
