/*
 * Drives the whole touch and mouse path of the match controls: fingers or keys go into a HudRig,
 * frames run, and the results are read from the character, the controller and the HUD objects.
 * Input takes effect only when a frame runs, so nearly every touch is followed by Frames before
 * anything is checked. The tests cover the joystick, the look drag, the fire, charge, jump,
 * grenade, view and scope buttons, and what happens when several fingers are down together. Rigs
 * are built anew for each case, so no finger or view angle carries over from one to the next.
 */
#include "controls/GameInputController.h"

#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "controls/JoystickController.h"
#include "controls/LongTapButton.h"
#include "economy/StorageController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "weapons/PlayerWeaponManager.h"

#include "hud/HudRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

// Ends in a slash because Control appends the name of the control directly.
constexpr const char* kPanel = "MainUI/PlayerControlsPanel/";
/// A point of the look area clear of every control, and a height at which a drag can cross the
/// whole screen without starting on a control.
constexpr Vector2 kLookPoint{760.0f, 430.0f};
constexpr float kClearRow = 560.0f;

std::string Control(const char* name) {
    return std::string(kPanel) + name;
}

// Signed distance walked to the character's own right since a position: the displacement is
// projected on its right axis, so steps ahead or a jump add nothing and a step to the left counts
// as negative.
float Right(const CharacterMotor& player, Vector3 from) {
    return Vector3::Dot(player.GetTransform().Position() - from,
                        player.GetTransform().Rotation() * Vector3::Right);
}

TEST(GameInputControllerTest, TheJoystickMovesTheCharacterAndStopsOnRelease) {
    HudRig rig(GameMode::Sandbox, true);
    CharacterMotor& player = rig.Player();
    const Vector2 start = rig.CentreOf(Control("JoystickArea"));
    const Vector3 before = player.GetTransform().Position();
    rig.TouchDown(0, start);
    rig.Frames(1);
    EXPECT_TRUE(rig.Find(Control("JoystickArea/JoystickBase")).ActiveSelf())
        << "the joystick appears under the finger";
    // The joystick is centred where the finger lands, so the finger has no offset from it yet and
    // gives no direction.
    EXPECT_EQ(player.moveNormalDir, Vector2{}) << "no movement at the touch-down point";
    // Three pixels must give a direction of length 1, not 3: the distance beyond the threshold
    // does not make the character faster.
    rig.TouchMove(0, start + Vector2{3.0f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(player.moveNormalDir.x, 1.0f, 1e-5f) << "full strength beyond one pixel";
    EXPECT_NEAR(player.moveNormalDir.y, 0.0f, 1e-5f);
    rig.Frames(10);
    EXPECT_GT(Right(player, before), 3.0f) << "a second of walking to the right";
    rig.TouchUp(0, start + Vector2{3.0f, 0.0f});
    rig.Frames(1);
    EXPECT_EQ(player.moveNormalDir, Vector2{});
    EXPECT_FALSE(rig.Find(Control("JoystickArea/JoystickBase")).ActiveSelf());
    // Measured anew after the release, so that only drift after stopping counts and not the walk
    // before it.
    const Vector3 stopped = player.GetTransform().Position();
    rig.Frames(5);
    EXPECT_NEAR(Right(player, stopped), 0.0f, 1e-3f);
}

TEST(GameInputControllerTest, TheKnobFollowsTheFingerAndASecondFingerInTheAreaIsIgnored) {
    HudRig rig(GameMode::Sandbox, true);
    const Vector2 start = rig.CentreOf(Control("JoystickArea"));
    rig.TouchDown(0, start);
    rig.Frames(1);
    rig.TouchMove(0, start + Vector2{0.0f, 60.0f});
    // The second finger lands 100 pixels to the left in the same frame in which the first moves
    // up. If it took the joystick over, the direction would no longer point straight up.
    rig.TouchDown(1, start + Vector2{-100.0f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.Player().moveNormalDir.y, 1.0f, 1e-5f) << "the first finger still drives the joystick";
    // The base stays at the touch-down point and the knob moves by the finger's own offset, here
    // 60 pixels up, although the movement strength is already full.
    const Vector2 knob = rig.CentreOf(Control("JoystickArea/JoystickBase/Knob"));
    EXPECT_NEAR(knob.x, start.x, 0.5f);
    EXPECT_NEAR(knob.y, start.y + 60.0f, 0.5f);
    rig.TouchUp(1, start + Vector2{-100.0f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.Player().moveNormalDir.y, 1.0f, 1e-5f) << "lifting the ignored finger keeps the joystick";
}

// One look mode and the yaw in degrees that a drag over the full screen width must give in it.
struct DragCase {
    const char* name;
    bool scope;
    float degreesPerWidth;
};

TEST(GameInputControllerTest, ADragAcrossTheScreenTurnsTheViewByTheLookGain) {
    for (const DragCase& drag : {DragCase{"normal", false, 320.0f}, DragCase{"scope", true, 50.0f}}) {
        HudRig rig(GameMode::Sandbox, true);
        GameInputController& controls = rig.Controls();
        // The mode is set before the finger goes down, so the whole drag runs at one gain.
        controls.EnterSniperMode(drag.scope);
        const float width = static_cast<float>(Screen::Width());
        rig.TouchDown(0, {0.0f, kClearRow});
        rig.Frames(1);
        // The drag is made in two halves to tell the two values apart: mouseDelta holds the pixels
        // of the latest frame, half a width, while moveOffset adds up degrees. In the scope case
        // each half gives 25 degrees and the sum is 50.
        rig.TouchMove(0, {width / 2.0f, kClearRow});
        rig.Frames(1);
        EXPECT_FLOAT_EQ(controls.mouseDelta.x, width / 2.0f) << drag.name;
        rig.TouchMove(0, {width, kClearRow});
        rig.Frames(1);
        EXPECT_NEAR(controls.moveOffset.x, drag.degreesPerWidth, 1e-3f) << drag.name;
        rig.TouchUp(0, {width, kClearRow});
        // The first frame handles the release; the second has no finger on the look area and must
        // leave no movement behind. A fingerId of -1 means that no finger holds the look drag.
        rig.Frames(1);
        rig.Frames(1);
        EXPECT_EQ(controls.mouseDelta, Vector2{})
            << drag.name << ": the view stops turning after the release";
        EXPECT_EQ(controls.fingerId, -1) << drag.name;
    }
}

TEST(GameInputControllerTest, PitchStopsAtItsLimitAndTurnsBackAtOnce) {
    HudRig rig(GameMode::Sandbox, true);
    GameInputController& controls = rig.Controls();
    rig.TouchDown(0, {kLookPoint.x, 100.0f});
    rig.Frames(1);
    // Twelve steps of 50 pixels raise the finger from 100 to 700, enough to push the pitch to its
    // limit before the drag ends.
    for (float y = 150.0f; y <= 700.0f; y += 50.0f) {
        rig.TouchMove(0, {kLookPoint.x, y});
        rig.Frames(1);
    }
    EXPECT_FLOAT_EQ(controls.moveOffset.y, GameInputController::kMaxPitch);
    // The finger comes back only 100 pixels. Were the surplus of the upward drag kept, these steps
    // would merely use it up and the pitch would still stand at the limit.
    rig.TouchMove(0, {kLookPoint.x, 650.0f});
    rig.Frames(1);
    rig.TouchMove(0, {kLookPoint.x, 600.0f});
    rig.Frames(1);
    EXPECT_LT(controls.moveOffset.y, GameInputController::kMaxPitch - 5.0f)
        << "dragging down lowers the view without winding back the distance beyond the limit";
}

TEST(GameInputControllerTest, TheFireButtonFiresOnPressOrOnReleaseAndAimsWhileHeld) {
    for (const ShootBtnMode mode : {ShootBtnMode::ShootOnDown, ShootBtnMode::ShootOnUp}) {
        HudRig rig(GameMode::Sandbox, true);
        CharacterMotor& player = rig.Player();
        // The mode is chosen before the press, which is the event the two modes treat differently.
        rig.Controls().SetShootBtnMode(mode);
        const Vector2 fire = rig.CentreOf(Control("FireButton"));
        rig.TouchDown(0, fire);
        rig.Frames(1);
        // With the finger down, only ShootOnDown may be shooting; in the other mode a press alone
        // must not pull the trigger.
        EXPECT_EQ(player.isNowShooting, mode == ShootBtnMode::ShootOnDown);
        // The finger that holds the fire button also turns the view: 64 pixels to the left must
        // make the yaw negative, in both modes.
        rig.TouchMove(0, fire + Vector2{-64.0f, 0.0f});
        rig.Frames(2);
        EXPECT_LT(rig.Controls().moveOffset.x, 0.0f) << "dragging the fire button aims";
        rig.TouchUp(0, fire + Vector2{-64.0f, 0.0f});
        rig.Frames(1);
        EXPECT_FALSE(player.isNowShooting) << "the release stops shooting";
    }
}

TEST(GameInputControllerTest, TheHoldToChargeButtonFiresWithTheFractionHeld) {
    // How many frames the button is held, and the band in which the reported strength must lie.
    struct Hold {
        int frames;
        float low;
        float high;
    };
    // Nine frames must give about a half, so a frame adds around 0.05. Thirty frames at that pace
    // would reach about 1.5, but the upper bound of 1.06 shows that charging stops within roughly
    // one frame's step of full.
    for (const Hold hold : {Hold{9, 0.49f, 0.51f}, Hold{30, 1.0f, 1.06f}}) {
        HudRig rig(GameMode::Sandbox, true);
        GameObject& charge = rig.Find(Control("ChargeFireButton"));
        // The button has to be switched on here before it can be touched.
        charge.SetActive(true);
        std::vector<float> strengths;
        // Both holds are reported through this event, the full one too. The subscription is kept
        // in a variable so that the listener is still attached when the finger lifts.
        const Subscription released = charge.GetComponent<LongTapButton>()->OnLongTapUpIncomplete.AddListener(
            [&](float strength) { strengths.push_back(strength); });
        const Vector2 at = rig.CentreOf(Control("ChargeFireButton"));
        rig.TouchDown(0, at);
        rig.Frames(hold.frames);
        rig.TouchUp(0, at);
        rig.Frames(1);
        // One press gives exactly one report, and the progress is back at zero after it, so the
        // next press starts from nothing.
        ASSERT_EQ(strengths.size(), 1u);
        EXPECT_GE(strengths[0], hold.low);
        EXPECT_LE(strengths[0], hold.high);
        EXPECT_EQ(charge.GetComponent<LongTapButton>()->progress, 0.0f);
    }
}

TEST(GameInputControllerTest, TwoFingersMoveAndLookAtOnceAndAThirdPressesJump) {
    HudRig rig(GameMode::Sandbox, true);
    CharacterMotor& player = rig.Player();
    GameInputController& controls = rig.Controls();
    const Vector2 stick = rig.CentreOf(Control("JoystickArea"));
    // The look finger touches first, so its press is routed before the joystick's in the same frame.
    rig.TouchDown(0, kLookPoint);
    rig.TouchDown(1, stick);
    rig.Frames(1);
    // Both fingers move in the same frame along different axes. A delta of exactly 40 across and 0
    // up shows that none of the joystick finger's 30 pixels leaked into the look drag.
    rig.TouchMove(0, kLookPoint + Vector2{40.0f, 0.0f});
    rig.TouchMove(1, stick + Vector2{0.0f, 30.0f});
    rig.Frames(1);
    EXPECT_NEAR(player.moveNormalDir.y, 1.0f, 1e-5f) << "the joystick follows its own finger";
    EXPECT_FLOAT_EQ(controls.mouseDelta.x, 40.0f) << "the look drag follows its own finger";
    EXPECT_FLOAT_EQ(controls.mouseDelta.y, 0.0f);
    // The tap puts a third finger down and lifts it again while the other two stay on the screen,
    // so its release must not end what they hold.
    rig.Tap(2, rig.CentreOf(Control("JumpButton")));
    EXPECT_GT(player.GetTransform().Position().y, 0.2f) << "the third finger's jump";
    EXPECT_NEAR(player.moveNormalDir.y, 1.0f, 1e-5f) << "the jump left the joystick alone";
    EXPECT_NE(controls.fingerId, -1) << "and the look drag";
}

TEST(GameInputControllerTest, OnDesktopTheKeysWalkAndTheFreePointerDragsTheView) {
    HudRig rig(GameMode::Sandbox, false);
    CharacterMotor& player = rig.Player();
    InputState& input = InputState::Current();
    // Left Alt frees the pointer that play holds; then the mouse drags as a finger does.
    input.KeyDown(KeyCode::LeftAlt);
    const Vector3 before = player.GetTransform().Position();
    input.KeyDown(KeyCode::D);
    rig.Frames(10);
    EXPECT_GT(player.moveNormalDir.x, 0.9f);
    EXPECT_GT(Right(player, before), 2.0f);
    input.KeyUp(KeyCode::D);
    // The pointer is brought to the look point a frame before the press, so the drag starts there
    // and the way to that point is not part of it.
    input.MouseMove(kLookPoint);
    rig.Frames(1);
    input.MouseButtonDown(0);
    rig.Frames(1);
    // The mouse takes the look drag under an id of its own, in the same field that holds a
    // finger's id.
    EXPECT_EQ(rig.Controls().fingerId, GameInputController::kMouseFingerId);
    input.MouseMove(kLookPoint + Vector2{128.0f, 0.0f});
    rig.Frames(1);
    // The same gain as for a finger: 320 degrees over the screen width. On a screen 1280 pixels
    // wide, 128 pixels are a tenth of it and give 32 degrees.
    EXPECT_NEAR(rig.Controls().moveOffset.x, 32.0f, 1e-3f);
    input.MouseButtonUp(0);
    rig.Frames(2);
    EXPECT_EQ(rig.Controls().mouseDelta, Vector2{});
}

TEST(GameInputControllerTest, TheAutoFireToggleIsStoredHidesTheFireButtonAndTellsListeners) {
    HudRig rig(GameMode::Sandbox, true);
    std::vector<bool> told;
    const Subscription toggled =
        GameInputController::AutoshootToggled().Add([&](bool on) { told.push_back(on); });
    rig.Tap(0, rig.CentreOf(Control("AutoFireToggle")));
    EXPECT_TRUE(rig.Controls().autoshootEnabled);
    EXPECT_TRUE(StorageController::AutoshootEnabled());
    EXPECT_FALSE(rig.Find(Control("FireButton")).ActiveSelf());
    // Comparing the whole list also checks the count: one tap tells the listeners once.
    EXPECT_EQ(told, std::vector<bool>{true});
}

TEST(GameInputControllerTest, StopAllAndThePauseReleaseTheJoystickAndTheLookDrag) {
    // Two ways to end all input at once, each given the rig so that the same steps can run for
    // both.
    const std::vector<std::pair<std::string, std::function<void(HudRig&)>>> stops{
        {"stop all", [](HudRig& rig) { rig.Controls().StopAll(); }},
        {"the pause between matches", [](HudRig& rig) { rig.Player().EnterPauseMode(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        HudRig rig(GameMode::Sandbox, true);
        const Vector2 stick = rig.CentreOf(Control("JoystickArea"));
        rig.TouchDown(0, stick);
        rig.TouchDown(1, kLookPoint);
        rig.Frames(1);
        rig.TouchMove(0, stick + Vector2{10.0f, 0.0f});
        rig.Frames(1);
        // Neither finger is lifted before or after this call. The frame that follows therefore
        // also shows that fingers still resting on the screen do not take the joystick or the look
        // drag up again.
        stop(rig);
        rig.Frames(1);
        EXPECT_EQ(rig.Controls().fingerId, -1);
        EXPECT_FALSE(rig.Controls().myJoystick->isActive);
        EXPECT_EQ(rig.Player().moveNormalDir, Vector2{});
    }
}

TEST(GameInputControllerTest, AGrenadeButtonThrowsItsKindExceptInBunnyHops) {
    for (const GameMode mode : {GameMode::Sandbox, GameMode::BHop}) {
        HudRig rig(mode, true);
        CharacterMotor& player = rig.Player();
        auto& loadout = player.GetGameObject().AddComponent<PlayerWeaponManager>();
        loadout.smokeGrenadesCount = 1;
        // The newly added loadout gets two frames before ShowGrenades is asked to bring the
        // buttons in line with its counts.
        rig.Frames(2);
        loadout.ShowGrenades();
        ASSERT_TRUE(rig.Find(Control("SmokeButton")).ActiveSelf())
            << "the smoke button shows its one grenade";
        rig.Tap(0, rig.CentreOf(Control("SmokeButton")));
        const auto smoke = static_cast<uint8_t>(BulletType::SmokeGrenade);
        // Compares two truths: the buffered grenade must be the smoke one in Sandbox and must not
        // be in BHop. The button is visible in both modes, so only the throw itself is refused.
        EXPECT_EQ(player.bufGrenadeType == smoke, mode != GameMode::BHop) << static_cast<int>(mode);
    }
}

/// The main camera with the first- and third-person cameras and the view switcher.
CarOrPlayerSwitcher& MainCameraWithViews() {
    GameObject& cameraObject = GameObject::Create("MainCamera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<FPSCamera>();
    cameraObject.AddComponent<TPSCamera>().currentSettings.mode = CamMode::TPSnear;
    CarOrPlayerSwitcher& switcher = cameraObject.AddComponent<CarOrPlayerSwitcher>();
    // Two records with different distances, 1.2 and 2.5, give the view button two third-person
    // stops to cycle through.
    TPSCamSettings nearRecord;
    nearRecord.mode = CamMode::TPSnear;
    nearRecord.normalDistanceFromPivotToCamera = 1.2f;
    TPSCamSettings normalRecord;
    normalRecord.mode = CamMode::TPSnormal;
    normalRecord.normalDistanceFromPivotToCamera = 2.5f;
    switcher.RefreshTPSCamFollowSettings({nearRecord, normalRecord});
    return switcher;
}

// Turns the switcher's state into a word that a failed check can print. The camera pointers are
// tested first, as either may be null, and "none" means that neither of the two cameras is the
// active one.
std::string View(const CarOrPlayerSwitcher& switcher) {
    if (switcher.fpsCam && switcher.IsActiveCamera(*switcher.fpsCam)) {
        return "FPS";
    }
    if (switcher.tpsCam && switcher.IsActiveCamera(*switcher.tpsCam)) {
        return switcher.tpsCam->CurrentMode() == CamMode::TPSnear ? "TPSnear" : "TPSnormal";
    }
    return "none";
}

TEST(GameInputControllerTest, TheViewButtonCyclesTheViewsAndTheScopeButtonTogglesTheScope) {
    HudRig rig(GameMode::Sandbox, true);
    CarOrPlayerSwitcher& switcher = MainCameraWithViews();
    // The cameras were added after the rig was built, so they need frames of their own before the
    // starting view can be read.
    rig.Frames(3);
    ASSERT_EQ(View(switcher), "FPS");
    const Vector2 viewButton = rig.CentreOf(Control("ViewButton"));
    for (const char* view : {"TPSnear", "TPSnormal", "FPS"}) {
        rig.Tap(0, viewButton);
        rig.Frames(1);
        EXPECT_EQ(View(switcher), view);
    }
    // The scope button has to be shown before it can be tapped. The cycle above ended in the
    // first-person view, so the scope is tried there.
    rig.Controls().ShowSniperModeBtn(true);
    rig.Tap(0, rig.CentreOf(Control("ScopeButton")));
    EXPECT_TRUE(switcher.fpsCam->isInSniperMode);
    rig.Tap(0, rig.CentreOf(Control("ScopeButton")));
    EXPECT_FALSE(switcher.fpsCam->isInSniperMode);
}

} // namespace
} // namespace ruckus
