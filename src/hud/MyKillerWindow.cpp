/*
 * Runs the window shown after the local character dies, from the crash notification to the respawn
 * or the end of the match. OnPlayerCrashed hides the main UI, opens the window with the killer's
 * name or the no-killer label, and outside battle royale starts a countdown that unlocks the
 * continue button. The window closes on a continue click, on a respawn that came about another
 * way, or when the match finishes. Whether the window object is active serves as the open state,
 * and the closing handlers check it first so that they act once.
 */
#include "hud/MyKillerWindow.h"

#include "cameras/BaseCamera.h"
#include "cameras/CarOrPlayerSwitcher.h"
#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "hud/WidgetValues.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

/// The continue button while it cannot be pressed.
constexpr Color kDimmed{0.45f, 0.45f, 0.45f, 0.8f};

const ComponentType<MyKillerWindow> type{
    "MyKillerWindow",
    {Field("myWindow", &MyKillerWindow::myWindow), Field("killerName", &MyKillerWindow::killerName),
     Field("continueBtn", &MyKillerWindow::continueBtn), Field("counterText", &MyKillerWindow::counterText),
     Field("noKillerLabel", &MyKillerWindow::noKillerLabel),
     Field("continueImage", &MyKillerWindow::continueImage)},
    {Method("OnContinueClick", &MyKillerWindow::OnContinueClick)}};

bool IsBattleRoyale(GameMode mode) {
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

void ShowMainUI(bool show) {
    if (GameWindow* window = GameWindow::instance()) {
        window->ShowMainUI(show);
    }
}

} // namespace

void MyKillerWindow::Start() {
    // The image's own colour has to be saved before the first death dims it, since
    // SetContinueInteractable restores it from here.
    if (continueImage) {
        continueColor = continueImage->color;
    }
    matchFinished = GameController::MatchFinidhed().Add([this] { OnMatchFinished(); });
    StartRoutine(FollowTheLocalCharacter());
}

// The character may not exist yet when the window starts, so the subscriptions wait for it. They
// are made once, on the character found at that moment.
Routine MyKillerWindow::FollowTheLocalCharacter() {
    co_await WaitUntil{[] { return GameController::LocalPlayer() != nullptr; }};
    CharacterMotor& character = *GameController::LocalPlayer();
    playerCrashed = character.PlayerCrashed.Add([this](CharacterMotor& dead) { OnPlayerCrashed(dead); });
    playerRespawned = character.PlayerRespawned.Add([this](CharacterMotor&) { OnPlayerRespawned(); });
}

void MyKillerWindow::OnPlayerCrashed(CharacterMotor& character) {
    // Locked on each death, because the previous countdown may have left the button enabled.
    SetContinueInteractable(false);
    ShowMainUI(false);
    if (myWindow) {
        myWindow->SetActive(true);
    }
    const CharacterMotor* killer = character.LastKiller();
    // Dying by one's own hand counts as having no killer, so the label replaces the name.
    const bool byPlayer = killer != nullptr && killer != &character;
    if (killerName && byPlayer) {
        killerName->text = killer->playerInfo.name;
    }
    WidgetValues::Show(killerName, byPlayer);
    if (noKillerLabel) {
        noKillerLabel->SetActive(!byPlayer);
    }
    // A countdown left from an earlier death would otherwise run beside the new one, lowering the
    // same timeLeft twice a frame and unlocking the button early.
    StopRoutine(countdown);
    WidgetValues::Show(counterText, false);
    timeLeft = 0.0f;
    // In the battle royale modes no countdown starts, so the button stays locked and the counter
    // hidden.
    if (!IsBattleRoyale(MultiplayerController::gameType())) {
        countdown = StartRoutine(Countdown());
    }
}

Routine MyKillerWindow::Countdown() {
    WidgetValues::Show(counterText, true);
    timeLeft = RespawnDelay;
    while (timeLeft > 0.0f) {
        if (counterText) {
            counterText->text = fmt::format("{:.1f}", timeLeft);
        }
        // Lowered by frame time after the text is written, so the first text shows the full
        // RespawnDelay. The loop ends on the first frame that brings timeLeft to zero or below,
        // and the assignment after it removes the overshoot.
        timeLeft -= Time::DeltaTime();
        co_await NextFrame{};
    }
    timeLeft = 0.0f;
    SetContinueInteractable(true);
    WidgetValues::Show(counterText, false);
}

void MyKillerWindow::SetContinueInteractable(bool interactable) {
    if (continueBtn) {
        continueBtn->interactable = interactable;
    }
    if (continueImage) {
        continueImage->color = interactable ? continueColor : kDimmed;
    }
}

bool MyKillerWindow::IsShown() const {
    return myWindow && myWindow->ActiveSelf();
}

void MyKillerWindow::Close() {
    // Stopping the routine keeps it from unlocking the button after the window has closed.
    StopRoutine(countdown);
    timeLeft = 0.0f;
    if (myWindow) {
        myWindow->SetActive(false);
    }
}

void MyKillerWindow::OnContinueClick() {
    // Only an open window respawns: a second press of a button being hidden does nothing.
    if (!IsShown()) {
        return;
    }
    ShowMainUI(true);
    // Closed before the respawn is set off, so a PlayerRespawned notification arriving from it
    // finds the window shut and does nothing more.
    Close();
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->DisableKillerCamera(true);
    } else if (CharacterMotor* character = GameController::LocalPlayer()) {
        character->Respawn();
    }
}

void MyKillerWindow::OnMatchFinished() {
    if (!IsShown()) {
        return;
    }
    // Unlike a click or a respawn, this path does not bring the main UI back. It also passes false
    // to DisableKillerCamera, where the continue click passes true.
    Close();
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->DisableKillerCamera(false);
    }
}

void MyKillerWindow::OnPlayerRespawned() {
    // Covers a respawn that did not come from the continue button, which would otherwise leave the
    // window open over a living character.
    if (IsShown()) {
        ShowMainUI(true);
        Close();
    }
}

} // namespace ruckus
