/*
 * Turns fingers, mouse and on-screen buttons into look angles and actions of the local character.
 * A look drag runs from StartLookDrag to EndLookDrag, and fingerId names the pointer that owns it,
 * with -1 for none. In between, Update converts the distance from startTouchPos into moveOffset,
 * on top of the baseMoveOffset left by earlier dragging. The fire buttons start and end the same
 * drag, so the view can turn while shooting. Handlers fetch the local player afresh on each call,
 * since there may be none.
 */
#include "controls/GameInputController.h"

#include "cameras/BaseCamera.h"
#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "character/JetPack.h"
#include "controls/JoystickController.h"
#include "economy/StorageController.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "weapons/BaseWeaponScript.h"

namespace ruckus {

namespace {

struct GameInputControllerStatics {
    Ref<GameInputController> instance;
    Event<> RotationStarted;
    Event<> RotationFinished;
    Event<bool> AutoshootToggled;
};

GameInputControllerStatics& Statics() {
    return EngineLocal<GameInputControllerStatics>();
}

const ComponentType<GameInputController> type{
    "GameInputController",
    {Field("myJoystick", &GameInputController::myJoystick),
     Field("shootBtnMode", &GameInputController::shootBtnMode),
     Field("shootLongTapBtn", &GameInputController::shootLongTapBtn),
     Field("shootNormalBtn", &GameInputController::shootNormalBtn),
     Field("sniperModeBtn", &GameInputController::sniperModeBtn),
     Field("autoshootToggle", &GameInputController::autoshootToggle)},
    {Method("GeneralListenerAreaTouchDown", &GameInputController::GeneralListenerAreaTouchDown),
     Method("GeneralListenerAreaTouchUp", &GameInputController::GeneralListenerAreaTouchUp),
     Method("ShootBtnDown", &GameInputController::ShootBtnDown),
     Method("ShootBtnUp", static_cast<void (GameInputController::*)()>(&GameInputController::ShootBtnUp)),
     // Content names one method once, so the hold-to-charge release has a name of its own.
     Method("ShootBtnUpWithHold",
            static_cast<void (GameInputController::*)(float)>(&GameInputController::ShootBtnUp)),
     Method("OnJumpBtn", &GameInputController::OnJumpBtn),
     Method("EnterSniperModeBtnClick", &GameInputController::EnterSniperModeBtnClick),
     Method("GrenadeThrowBtnClick", &GameInputController::GrenadeThrowBtnClick),
     Method("ReloadBtnClick", &GameInputController::ReloadBtnClick),
     Method("OnAutoshootToggle", &GameInputController::OnAutoshootToggle),
     Method("EnterCarBtnClick", &GameInputController::EnterCarBtnClick),
     Method("LeaveCarBtnClick", &GameInputController::LeaveCarBtnClick),
     Method("ShowSniperModeBtn", &GameInputController::ShowSniperModeBtn),
     Method("StopAll", &GameInputController::StopAll)}};

Vector3 AsPosition(Vector2 screen) {
    return {screen.x, screen.y, 0.0f};
}

Vector2 Planar(Vector3 position) {
    return {position.x, position.y};
}

/// The finger a press or release on touch devices is about: the routed one, or when code calls
/// without routing, the last finger in its first frame on the screen.
std::optional<Touch> PressingTouch() {
    if (const auto& routed = EventSystem::Current().RoutedPointer()) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.fingerId == routed->pointerId) {
                return touch;
            }
        }
        // A routed pointer that is not among the touches gives no finger at all; falling back to
        // another one would let the drag follow the wrong finger.
        return std::nullopt;
    }
    std::optional<Touch> last;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            last = touch;
        }
    }
    return last;
}

} // namespace

GameInputController* GameInputController::instance() {
    return Statics().instance.Get();
}
Event<>& GameInputController::RotationStarted() {
    return Statics().RotationStarted;
}
Event<>& GameInputController::RotationFinished() {
    return Statics().RotationFinished;
}
Event<bool>& GameInputController::AutoshootToggled() {
    return Statics().AutoshootToggled;
}

void GameInputController::Awake() {
    Statics().instance = Ref<GameInputController>(this);
    // Entering and leaving the pause between matches lets go of every finger and key.
    pauseModeChanged = CharacterMotor::LocalPauseModeChanged().Add([this](bool) { StopAll(); });
    // So does the local player's death and the end of a match.
    ourPlayerKilled = GameController::OurPlayerKilled().Add([this] { StopAll(); });
    matchFinished = GameController::MatchFinidhed().Add([this] { StopAll(); });
    if (myJoystick) {
        myJoystick->myInputListener = Ref<Component>(this);
    }
    // Fills in the degrees-per-pixel factors before the first Update multiplies by them.
    EnterSniperMode(false);
}

void GameInputController::Start() {
    autoshootEnabled = StorageController::AutoshootEnabled();
    if (autoshootToggle) {
        autoshootToggle->SetIsOn(autoshootEnabled, false);
    }
    ShowNormalFireButton();
}

void GameInputController::OnDestroy() {
    // Another controller may have registered itself since; clearing without this check would
    // remove that one.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void GameInputController::Update() {
    // Comes before the early return below, because automatic fire has to work while no look drag
    // is running.
    autoFire.Update(GameController::LocalPlayer(), autoshootEnabled);
    if (!Input::IsMobile()) {
        FollowLockedPointer();
    }
    if (fingerId == -1) {
        // mouseDelta is the movement of one frame, so it must not linger once the drag is over.
        mouseDelta = Vector2{};
        return;
    }
    FollowLookFinger();
    // At a pitch limit the drag starts afresh, so reversing it responds at once instead of first
    // winding back the distance dragged beyond the limit.
    if ((moveOffset.y >= kMaxPitch && mouseDelta.y > 0.0f) ||
        (moveOffset.y <= kMinPitch && mouseDelta.y < 0.0f)) {
        // The angles reached become the new base and the pointer's present place the new start, so
        // the dragged distance counts from zero again.
        baseMoveOffset = moveOffset;
        startTouchPos = curTouchPos;
    }
    mouseDelta = Planar(curTouchPos - prevTouchPos);
    const Vector2 dragged = Planar(curTouchPos - startTouchPos);
    // Worked out from the whole drag, not summed from frame steps. In the normal view, dragging
    // across a quarter of the screen's width adds kNormalLookDegrees / 4 to moveOffset.x at any
    // resolution.
    moveOffset = Vector2{dragged.x * _inwWidthGrad, dragged.y * _inwHeightGrad} + baseMoveOffset;
    // The pitch alone is limited; the yaw in x may grow past a full turn.
    moveOffset.y = Mathf::Clamp(moveOffset.y, kMinPitch, kMaxPitch);
}

void GameInputController::FollowLockedPointer() {
    // If releasing a fire button ends the drag while the pointer is still locked, fingerId is -1
    // again and the next Update starts a new drag here, so looking around goes on.
    if (Cursor::Locked() && fingerId == -1) {
        StartLookDrag();
        // Records that the lock began a drag, so that unlocking ends it. A drag begun by a press
        // with the cursor free does not set this and runs until its own release.
        lockedLook = true;
    } else if (!Cursor::Locked() && lockedLook) {
        lockedLook = false;
        EndLookDrag();
    }
}

void GameInputController::FollowLookFinger() {
    // Shifted before the new reading, so curTouchPos - prevTouchPos is this frame's movement, and
    // zero when there is no reading.
    prevTouchPos = curTouchPos;
    // A finger lost without a release keeps its last position: the view stops turning.
    if (const auto position = LookFingerPosition()) {
        curTouchPos = AsPosition(*position);
    }
}

std::optional<Vector2> GameInputController::LookFingerPosition() const {
    if (!Input::IsMobile()) {
        return fingerId == kMouseFingerId ? std::optional(Input::MousePosition()) : std::nullopt;
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == fingerId) {
            return touch.position;
        }
    }
    return std::nullopt;
}

void GameInputController::StartLookDrag() {
    // A drag that starts while another runs (a press while the locked pointer looks) goes on from
    // the view reached, not from where the last drag ended.
    baseMoveOffset = moveOffset;
    if (!Input::IsMobile()) {
        fingerId = kMouseFingerId;
        // All three start at the same point, so the first frame of a drag sees no jump from where
        // the last one ended.
        startTouchPos = prevTouchPos = curTouchPos = AsPosition(Input::MousePosition());
    } else if (const auto touch = PressingTouch()) {
        fingerId = touch->fingerId;
        startTouchPos = prevTouchPos = curTouchPos = AsPosition(touch->position);
    }
    RotationStarted().Raise();
}

void GameInputController::EndLookDrag() {
    if (Input::IsMobile()) {
        const auto& routed = EventSystem::Current().RoutedPointer();
        // The release of another finger (one that pressed a button while this one drags) leaves
        // the drag running.
        if (routed && routed->pointerId != fingerId) {
            return;
        }
        if (LookFingerPosition()) {
            fingerId = -1;
        }
    } else {
        fingerId = -1;
    }
    SettleLookDrag();
}

// Makes the angles reached the base for the next drag and tells listeners that turning is over.
// StopAll comes here too, so RotationFinished can be raised without a drag having run.
void GameInputController::SettleLookDrag() {
    prevTouchPos = curTouchPos;
    baseMoveOffset = moveOffset;
    RotationFinished().Raise();
}

void GameInputController::GeneralListenerAreaTouchDown() {
    StartLookDrag();
}

void GameInputController::GeneralListenerAreaTouchUp() {
    EndLookDrag();
}

void GameInputController::ShootBtnDown() {
    StartLookDrag();
    CharacterMotor* player = GameController::LocalPlayer();
    // In ShootOnDown mode firing begins with the press; in other modes the press just starts the
    // look drag.
    if (player != nullptr && shootBtnMode == ShootBtnMode::ShootOnDown) {
        player->StartShoot(0.0f);
    }
}

void GameInputController::ShootBtnUp() {
    // Done before the player check: the character may be gone by the time the button is released,
    // and the drag has to end all the same.
    EndLookDrag();
    CharacterMotor* player = GameController::LocalPlayer();
    if (player == nullptr) {
        return;
    }
    if (shootBtnMode == ShootBtnMode::ShootOnUp) {
        // In this mode the trigger is pulled and let go within one call, giving one pull for each
        // tap.
        player->StartShoot(0.0f);
    }
    // Runs in each mode, because a ShootOnDown press has left the trigger held.
    player->StopShooting();
}

// Hands the hold time to StartShoot as its strength, where the plain press and release pass 0.
void GameInputController::ShootBtnUp(float holdDuration) {
    EndLookDrag();
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        player->StartShoot(holdDuration);
    }
}

void GameInputController::OnJumpBtn() {
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        player->Jump();
    }
}

void GameInputController::EnterSniperModeBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->ToggleSniperMode();
    }
}

void GameInputController::GrenadeThrowBtnClick(int grenadeType) {
    CharacterMotor* player = GameController::LocalPlayer();
    // Grenades are refused in BHop matches, whichever type the button asks for.
    if (player != nullptr && MultiplayerController::gameType() != GameMode::BHop) {
        player->ThrowGrenade(grenadeType);
    }
}

void GameInputController::ReloadBtnClick() {
    const CharacterMotor* player = GameController::LocalPlayer();
    if (BaseWeaponScript* weapon = player != nullptr ? player->HeldWeapon() : nullptr) {
        weapon->Reload();
    }
}

void GameInputController::OnAutoshootToggle(bool isOn) {
    autoshootEnabled = isOn;
    // Saved before the event goes out, so a listener that reads the setting back from storage
    // finds the new value.
    StorageController::SetAutoshootEnabled(autoshootEnabled);
    ShowNormalFireButton();
    AutoshootToggled().Raise(autoshootEnabled);
}

void GameInputController::ShowNormalFireButton() const {
    if (shootNormalBtn) {
        // Automatic fire pulls the trigger itself, so the button shows just while it is off.
        shootNormalBtn->SetActive(!autoshootEnabled);
    }
}

void GameInputController::SetDelta(Vector2 delta) {
    // Kept exactly as given; the limit on length below applies to the character's copy.
    joystickDelta = delta;
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        // Vectors longer than 1 alone are shortened. (1, 1) becomes about (0.71, 0.71), so a
        // diagonal is no stronger than a straight push, while (0.3, 0.4), of length 0.5, passes
        // unchanged and keeps a light push light.
        player->moveNormalDir = delta.SqrMagnitude() > 1.0f ? delta.Normalized() : delta;
    }
}

// Sets how many degrees one pixel of dragging turns the view. The screen size is read at the call,
// so a later change of resolution counts from the next call on.
void GameInputController::EnterSniperMode(bool enter) {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (enter) {
        // In the scope, a drag across the full width and one across the full height both turn
        // kScopeLookDegrees, so on a wide screen a vertical pixel turns more than a horizontal
        // one.
        _inwWidthGrad = kScopeLookDegrees / width;
        _inwHeightGrad = kScopeLookDegrees / height;
    } else {
        _inwWidthGrad = kNormalLookDegrees / width;
        // The height cancels out and leaves kNormalLookDegrees / width, the same as the horizontal
        // factor. On a 2000 by 1000 screen a full-height drag turns half as far as a full-width
        // one.
        _inwHeightGrad = (kNormalLookDegrees * height / width) / height;
    }
}

void GameInputController::ShowSniperModeBtn(bool show) {
    if (sniperModeBtn) {
        sniperModeBtn->SetActive(show);
    }
}

void GameInputController::SetShootBtnMode(ShootBtnMode mode) {
    shootBtnMode = mode;
}

// Lets go of the input in one step: it stops the jetpack, ends the look drag with the angles kept,
// and stops the joystick. It may be called when nothing is held.
void GameInputController::StopAll() {
    if (CharacterMotor* player = GameController::LocalPlayer(); player != nullptr && player->myJetPack) {
        player->myJetPack->StopFlight();
    }
    // Cleared directly, because EndLookDrag would leave the drag running when the routed pointer
    // is another finger. If the desktop pointer is still locked, the next Update starts a fresh
    // drag.
    fingerId = -1;
    SettleLookDrag();
    // Update would clear this as well, but a reader that comes before it would still see the last
    // turn.
    mouseDelta = Vector2{};
    if (myJoystick) {
        myJoystick->StopActions();
    }
}

void GameInputController::EnterCarBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->EnterCar();
    }
}

void GameInputController::LeaveCarBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->GetOutFromCar();
    }
}

} // namespace ruckus
