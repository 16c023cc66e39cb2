/*
 * Acts as the hub of the match screen: events from the match, the local character, its weapons and
 * its jetpack become visible panels, labels and colours, and button presses are passed on to the
 * game. Awake publishes the window through instance() and subscribes, Start waits for the local
 * character, and Update polls the clock, the aim point and the chat field. OnEnterPlayerMode and
 * OnEnterVehicleMode take turns to choose the controls. OnMatchFinished replaces the main UI with
 * the mode's final table or reward, and OnContinurGame brings the main UI back.
 */
#include "hud/GameWindow.h"

#include "cameras/BaseCamera.h"
#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "character/JetPack.h"
#include "controls/GameInputController.h"
#include "economy/LocalStore.h"
#include "hud/BattleRoyalePvPFinalTable.h"
#include "hud/CaptureFlagFinalTable.h"
#include "hud/ChatController.h"
#include "hud/FinalTable.h"
#include "hud/FragsWidget.h"
#include "hud/HudCounter.h"
#include "hud/MatchClock.h"
#include "hud/RespawnFadePanel.h"
#include "hud/TeamFightFinalTable.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "menus/TeamSelectionPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "vehicles/Vehicle.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

// The current window: set in Awake and emptied in OnDestroy, so callers of instance() have to
// allow for null outside that span.
struct GameWindowStatics {
    Ref<GameWindow> instance;
};

// Both aim colours share the alpha 0.67, so highlighting changes the tint and not how solid the
// sprite looks.
const Color kAimHighlighted{0.8f, 0.0f, 0.0f, 0.67f};
const Color kAimNormal{0.8f, 0.8f, 0.8f, 0.67f};
// Coins for finishing a match in the two modes that have a reward panel and no final table.
constexpr int kBattleGrdReward = 150;
constexpr int kRpgBattleReward = 200;

// Members are registered under the names in the strings, which the language does not tie to the
// C++ names. Renaming a member therefore does not rename its entry, and the odd spellings are part
// of the registered names.
const ComponentType<GameWindow> type{
    "GameWindow",
    {Field("PlayerControlsPanel", &GameWindow::PlayerControlsPanel),
     Field("CarControlsPanel", &GameWindow::CarControlsPanel),
     Field("HeliControlsPanel", &GameWindow::HeliControlsPanel),
     Field("PlaneControlsPanel", &GameWindow::PlaneControlsPanel),
     Field("HorseControlsPanel", &GameWindow::HorseControlsPanel),
     Field("PausePanel", &GameWindow::PausePanel),
     Field("MainUI", &GameWindow::MainUI),
     Field("timelLabel", &GameWindow::timelLabel),
     Field("ammoCount", &GameWindow::ammoCount),
     Field("grenadesCount", &GameWindow::grenadesCount),
     Field("smokeGrenadesCount", &GameWindow::smokeGrenadesCount),
     Field("molotovGrenadesCount", &GameWindow::molotovGrenadesCount),
     Field("ConnectionLog", &GameWindow::ConnectionLog),
     Field("ConnectionPanel", &GameWindow::ConnectionPanel),
     Field("AimSprite", &GameWindow::AimSprite),
     Field("crosshair", &GameWindow::crosshair),
     Field("sniperAimPanel", &GameWindow::sniperAimPanel),
     Field("cameraModeBtn", &GameWindow::cameraModeBtn),
     Field("jetpackFuelIndicator", &GameWindow::jetpackFuelIndicator),
     Field("getInCarButton", &GameWindow::getInCarButton),
     Field("useInventoryItemBtn", &GameWindow::useInventoryItemBtn),
     Field("fragsWidget", &GameWindow::fragsWidget),
     Field("chatLines", &GameWindow::chatLines),
     Field("ChatWidget", &GameWindow::ChatWidget),
     Field("dmFinalTable", &GameWindow::dmFinalTable),
     Field("teamFightFinalTable", &GameWindow::teamFightFinalTable),
     Field("captureFlagFinalTable", &GameWindow::captureFlagFinalTable),
     Field("battleRoyalePvPFinalTable", &GameWindow::battleRoyalePvPFinalTable),
     Field("teamSelectionPanel", &GameWindow::teamSelectionPanel),
     Field("inventaryWidget", &GameWindow::inventaryWidget),
     Field("inventoryInputController", &GameWindow::inventoryInputController),
     Field("gameInputController", &GameWindow::gameInputController),
     Field("respawnPanel", &GameWindow::respawnPanel),
     Field("WaitingOtherPlayersPanel", &GameWindow::WaitingOtherPlayersPanel),
     Field("survivalEndPanel", &GameWindow::survivalEndPanel),
     Field("rpgBattleRewardPanel", &GameWindow::rpgBattleRewardPanel),
     Field("rpgBattleRewardText", &GameWindow::rpgBattleRewardText),
     Field("testChat", &GameWindow::testChat),
     Field("gameWindowCanvas", &GameWindow::gameWindowCanvas),
     Field("functionalDoorUseRayDistance", &GameWindow::functionalDoorUseRayDistance)},
    {Method("ShowCrosshair", &GameWindow::ShowCrosshair),
     Method("OnEnterPlayerMode", &GameWindow::OnEnterPlayerMode),
     Method("ShowInventary", &GameWindow::ShowInventary),
     Method("OnCameraModeBtnClick", &GameWindow::OnCameraModeBtnClick),
     Method("OnUseInventoryItemButtonClick", &GameWindow::OnUseInventoryItemButtonClick),
     Method("ShowMainUI", &GameWindow::ShowMainUI), Method("OnNextWeapon", &GameWindow::OnNextWeapon),
     Method("OnPause", &GameWindow::OnPause), Method("OnPauseExit", &GameWindow::OnPauseExit),
     Method("OnMenuButtonClick", &GameWindow::OnMenuButtonClick),
     Method("OnRestartButtonClick", &GameWindow::OnRestartButtonClick),
     Method("OnWriteChatMeesgeBtn", &GameWindow::OnWriteChatMeesgeBtn),
     Method("OnOpenChatBtn", &GameWindow::OnOpenChatBtn), Method("TestChatText", &GameWindow::TestChatText),
     Method("ShowRespawnWhiteScreen", &GameWindow::ShowRespawnWhiteScreen)}};

// An unassigned reference is skipped, so a scene may leave out panels it does not use without each
// caller having to check.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Switches the object above the label, so whatever else sits under that parent appears and goes
// with the text.
void SetParentActive(const Text& label, bool active) {
    if (Transform* parent = label.GetTransform().Parent()) {
        parent->GetGameObject().SetActive(active);
    }
}

/// Shows a counter's text, and its parent object while the count is not 0.
void ShowCounter(const Ref<Text>& label, int count) {
    if (label) {
        label->text = HudCounter::Format(count);
        // The text is written even for a count of 0, when the parent is hidden, so no old number
        // is there when it shows again.
        SetParentActive(*label, count != 0);
    }
}

} // namespace

GameWindow* GameWindow::instance() {
    return EngineLocal<GameWindowStatics>().instance.Get();
}

void GameWindow::Awake() {
    EngineLocal<GameWindowStatics>().instance = Ref<GameWindow>(this);
    matchFinished = GameController::MatchFinidhed().Add([this] { OnMatchFinished(); });
    continueMatch = GameController::ContinueMatch().Add([this] { OnContinurGame(); });
    teamSelectionRequested = GameController::TeamSelectionRequested().Add([this] { ShowTeamJoiningPanel(); });
    ourPlayerCreated =
        GameController::OurPlayerCreated().Add([this](CharacterMotor&) { HideConnectionPanel(); });
    FollowLocalPlayer();
}

// Collects the subscriptions about the local character in one list, which OnDestroy clears. The
// handlers capture this window, so they must not outlive it.
void GameWindow::FollowLocalPlayer() {
    localPlayer.push_back(BaseWeaponScript::LocalWeaponShown().Add([this](const BaseWeaponScript& weapon) {
        // A newly shown weapon sets both the crosshair and the ammo; a later change of ammo
        // touches the label alone.
        ShowCrosshair(weapon.showCrosshair);
        ShowAmmo(weapon);
    }));
    localPlayer.push_back(BaseWeaponScript::LocalAmmoChanged().Add(
        [this](const BaseWeaponScript& weapon) { ShowAmmo(weapon); }));
    localPlayer.push_back(
        PlayerWeaponManager::LocalGrenadesChanged().Add([this](const PlayerWeaponManager& loadout) {
            SetGrenades(loadout.grenadesCount, loadout.smokeGrenadesCount, loadout.molotovGrenadesCount);
        }));
    localPlayer.push_back(
        JetPack::LocalJetPackChanged().Add([this](const JetPack& jetPack) { ShowJetPack(jetPack); }));
    localPlayer.push_back(
        CharacterMotor::GetInCarOffered().Add([this](bool offered) { ShowGetInCarBtn(offered); }));
    localPlayer.push_back(CharacterMotor::LocalSeatChanged().Add([this](Vehicle& vehicle, bool seated) {
        if (seated) {
            // OnEnterVehicleMode leaves the crosshair alone, so it is hidden here. On the way out
            // OnEnterPlayerMode switches it on itself.
            ShowCrosshair(false);
            OnEnterVehicleMode(vehicle.vehicleType);
        } else {
            OnEnterPlayerMode();
        }
    }));
}

void GameWindow::Start() {
    if (timelLabel && MultiplayerController::gameType() == GameMode::ZombieSurvival) {
        // Hidden once is enough, because ShowClock returns early in this mode and does not write
        // the label.
        timelLabel->GetGameObject().SetActive(false);
    }
    StartRoutine(HideWaitingPanelOnceThePlayerExists());
}

Routine GameWindow::HideWaitingPanelOnceThePlayerExists() {
    // The panel covers the screen until the local character is in the match.
    co_await WaitUntil{[] {
        // Looked up afresh at each check, since the controller itself may not exist yet when the
        // wait begins.
        const GameController* controller = GameController::instance();
        return controller != nullptr && controller->OurPlayer;
    }};
    HideWaitingOtherPlayersPanel(0);
}

void GameWindow::OnDestroy() {
    localPlayer.clear();
    auto& statics = EngineLocal<GameWindowStatics>();
    // If a newer window has already registered itself in Awake, its entry has to survive the end
    // of this one.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void GameWindow::Update() {
    ShowClock();
    ProbeUnderAimPoint();
    RefreshUseInteractableButton();
    HideChatFieldOnceLeft();
}

void GameWindow::ShowClock() {
    const GameMode mode = MultiplayerController::gameType();
    if (!timelLabel || mode == GameMode::ZombieSurvival) {
        return;
    }
    const GameController* controller = GameController::instance();
    // Modes that count up show the time since the level loaded. The others show what the
    // controller says is left, or 0 while there is no controller.
    const double value = MatchClock::CountsUp(mode) ? static_cast<double>(Time::TimeSinceLevelLoad())
                         : controller != nullptr    ? controller->TimeUntilTheEndOfLevel
                                                    : 0.0;
    timelLabel->text = MatchClock::Format(value);
}

// Takes a bare number and always reveals the label, whereas ShowAmmo hands the weapon to
// HudCounter and leaves the display to it.
void GameWindow::SetAmmo(int ammo) {
    if (ammoCount) {
        ammoCount->text = HudCounter::Format(ammo);
        ammoCount->GetGameObject().SetActive(true);
    }
}

void GameWindow::ShowAmmo(const BaseWeaponScript& weapon) {
    if (ammoCount) {
        HudCounter::ShowAmmo(*ammoCount, weapon);
    }
}

void GameWindow::ShowJetPack(const JetPack& jetPack) {
    // The gauge shows while the jetpack lifts the player, filled to the fuel left.
    if (jetpackFuelIndicator) {
        jetpackFuelIndicator->SetFillAmount(jetPack.GaugeFill());
        jetpackFuelIndicator->GetGameObject().SetActive(jetPack.isRunning);
    }
}

void GameWindow::SetGrenades(int val, int smokes, int molotov) {
    ShowCounter(grenadesCount, val);
    ShowCounter(smokeGrenadesCount, smokes);
    ShowCounter(molotovGrenadesCount, molotov);
}

void GameWindow::ShowCrosshair(bool val) {
    if (crosshair) {
        crosshair->GetGameObject().SetActive(val);
    }
}

void GameWindow::HighlightCrosshair(bool val) {
    if (crosshair) {
        crosshair->color = val ? Color::Red : Color::White;
    }
}

// Works on AimSprite, which is separate from the crosshair image tinted by HighlightCrosshair;
// neither call affects the other.
void GameWindow::HighlightAim() {
    if (AimSprite) {
        AimSprite->color = kAimHighlighted;
    }
}

void GameWindow::DeHighlightAim() {
    if (AimSprite) {
        AimSprite->color = kAimNormal;
    }
}

void GameWindow::OnEnterSniperMode(bool enter) {
    SetActive(sniperAimPanel, enter);
}

// Switches off the controls of each vehicle kind, because the call does not say which vehicle was
// left.
void GameWindow::OnEnterPlayerMode() {
    SetActive(CarControlsPanel, false);
    SetActive(PlayerControlsPanel, true);
    SetActive(getInCarButton, false);
    SetActive(inventoryInputController, true);
    // Goes through ShowInventary and not straight to the widget, so that the team fight rule there
    // still applies.
    ShowInventary(true);
    SetActive(HeliControlsPanel, false);
    SetActive(PlaneControlsPanel, false);
    SetActive(HorseControlsPanel, false);
    SetActive(cameraModeBtn, true);
    ShowCrosshair(true);
    RefreshUseInteractableButton();
}

void GameWindow::OnEnterVehicleMode(VehicleType type) {
    // Only the panel of this vehicle is switched on and those of other kinds are not touched.
    // OnEnterPlayerMode has to run between two rides, or both panels would be up.
    switch (type) {
    case VehicleType::Heli:
        SetActive(HeliControlsPanel, true);
        break;
    case VehicleType::Plane:
        SetActive(PlaneControlsPanel, true);
        break;
    case VehicleType::Horse:
        SetActive(HorseControlsPanel, true);
        break;
    case VehicleType::Car:
    case VehicleType::Moto:
        SetActive(CarControlsPanel, true);
        break;
    }
    SetActive(PlayerControlsPanel, false);
    // Hiding needs no look at the game mode, so the widget is switched off directly.
    SetActive(inventaryWidget, false);
    SetActive(inventoryInputController, false);
    SetActive(cameraModeBtn, false);
    RefreshUseInteractableButton();
}

void GameWindow::ShowGetInCarBtn(bool show) {
    SetActive(getInCarButton, show);
}

void GameWindow::ShowInventary(bool show) {
    // Only showing is refused in a team fight; a call with false still hides the widget.
    if (show && MultiplayerController::gameType() == GameMode::TeamFight) {
        return;
    }
    SetActive(inventaryWidget, show);
}

void GameWindow::OnCameraModeBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance()) {
        switcher->TottleCameras();
    }
}

void GameWindow::OnEnterTPSCameraMode() {}

void GameWindow::ShowMainUI(bool show) {
    SetActive(MainUI, show);
}

void GameWindow::OnMatchFinished() {
    // Done before the mode is looked at, so a mode without a case below still loses the main UI at
    // the end.
    ShowMainUI(false);
    switch (MultiplayerController::gameType()) {
    case GameMode::PvPsandbox:
        if (dmFinalTable) {
            // Opening this table also works out and pays the local player's reward, so a second
            // call for the same match would pay again.
            dmFinalTable->Show();
        }
        break;
    case GameMode::TeamFight:
        if (teamFightFinalTable) {
            teamFightFinalTable->ShowTable();
        }
        break;
    case GameMode::CaptureFlag:
        if (captureFlagFinalTable) {
            captureFlagFinalTable->ShowTable();
        }
        break;
    case GameMode::BattleRoyalePvP:
        if (battleRoyalePvPFinalTable) {
            battleRoyalePvPFinalTable->ShowTable();
        }
        break;
    case GameMode::BattleGrd:
        ShowRpgReward(kBattleGrdReward);
        break;
    case GameMode::RPGBattle:
        ShowRpgReward(kRpgBattleReward);
        break;
    default:
        break;
    }
}

void GameWindow::ShowRpgReward(int coins) const {
    // The coins are given before the panel is checked, so a scene without the panel or its text
    // still pays them.
    LocalStore::GiveMoney(coins);
    if (!rpgBattleRewardPanel || !rpgBattleRewardText) {
        return;
    }
    rpgBattleRewardPanel->SetActive(true);
    // The Russian text tells the player he won and puts the coins on a second line, "+150" for a
    // reward of 150.
    rpgBattleRewardText->text = fmt::format("Ты выиграл!\n+{} монет", coins);
}

// Undoes OnMatchFinished for free-for-all, team fight and capture the flag. It does not ask for
// the mode, so it also works if that has changed since the table opened.
void GameWindow::OnContinurGame() {
    ShowMainUI(true);
    if (dmFinalTable) {
        dmFinalTable->Hide();
    }
    if (teamFightFinalTable) {
        teamFightFinalTable->HideTable();
    }
    if (captureFlagFinalTable) {
        captureFlagFinalTable->HideTable();
    }
}

void GameWindow::UpdateFragsCount() {
    if (fragsWidget) {
        fragsWidget->UpdateFragsCount();
    }
}

void GameWindow::OnNextWeapon(int sign) {
    if (CharacterMotor* player = GameController::LocalPlayer()) {
        player->SelectNextWeapon(sign);
    }
}

void GameWindow::OnPause() {
    // Only raises the panel; nothing here stops the clock or the match.
    SetActive(PausePanel, true);
}

void GameWindow::OnPauseExit() {
    SetActive(PausePanel, false);
}

void GameWindow::OnMenuButtonClick() {
    SceneManager::LoadScene("MainMenu");
}

void GameWindow::OnRestartButtonClick() {
    SceneManager::LoadScene("GameScene");
}

void GameWindow::PrintConnectionLog(const std::string& log) {
    if (ConnectionLog) {
        // Entries pile up below one another, each starting on a new line, and the label is not
        // emptied here.
        ConnectionLog->text += "\n" + log;
    }
}

void GameWindow::HideConnectionPanel() {
    SetActive(ConnectionPanel, false);
}

// The number is not read; the panel is hidden whatever the caller passes.
void GameWindow::HideWaitingOtherPlayersPanel(int) {
    SetActive(WaitingOtherPlayersPanel, false);
}

void GameWindow::ShowTeamJoiningPanel() {
    if (!teamSelectionPanel) {
        return;
    }
    // The panel's own Show is preferred where the component exists; an object without it is simply
    // switched on.
    if (TeamSelectionPanel* panel = teamSelectionPanel->GetComponent<TeamSelectionPanel>()) {
        panel->Show();
    } else {
        teamSelectionPanel->SetActive(true);
    }
}

void GameWindow::HideTeamJoiningPanel() {
    // The main UI is switched on whatever its state was, so the caller need not restore it after a
    // team is chosen.
    ShowMainUI(true);
    SetActive(teamSelectionPanel, false);
}

void GameWindow::ShowSurvivalPnel() {
    SetActive(survivalEndPanel, true);
}

// The flag is not read, so passing false starts the fade just like true.
void GameWindow::ShowRespawnWhiteScreen(bool) {
    if (respawnPanel) {
        respawnPanel->Show();
    }
}

void GameWindow::SetChatText(const std::vector<std::string>& lines) {
    // Starts with each label's parent hidden, so the second pass only has to reveal those that get
    // text.
    for (const Ref<Text>& label : chatLines) {
        if (label) {
            SetParentActive(*label, false);
        }
    }
    for (size_t i = 0; i < chatLines.size(); ++i) {
        Text* label = chatLines[i].Get();
        if (label == nullptr) {
            continue;
        }
        // With five labels and two lines, the first two labels are filled and shown, and the other
        // three are emptied and stay hidden. Lines beyond the last label are not shown, and an
        // empty line keeps its parent hidden.
        if (i < lines.size()) {
            label->text = lines[i];
            SetParentActive(*label, !lines[i].empty());
        } else {
            label->text.clear();
        }
    }
}

void GameWindow::OnWriteChatMeesgeBtn() {
    // The chat field shows what is typed; without one the device's keyboard alone takes it.
    if (testChat) {
        OpenChatField();
    } else if (ChatController* chat = ChatController::Instance()) {
        chat->OpenKeyboard();
    }
}

void GameWindow::OpenChatField() {
    // The name takes part of the line: one of 10 characters leaves 34 to type.
    const int limit = ChatController::TypingLimit();
    // A field already being edited is left alone, so pressing the button again does not wipe what
    // was typed. A limit of 0 means the name leaves no room, and then the field does not open.
    if (!testChat || testChat->IsEditing() || ChatController::Instance() == nullptr || limit == 0) {
        return;
    }
    // Text and limit are set before the field appears, so the last message is not seen again.
    // Editing must begin in this same call, because HideChatFieldOnceLeft closes a visible field
    // that is not being edited.
    testChat->SetText("", false);
    testChat->SetCharacterLimit(limit);
    testChat->GetGameObject().SetActive(true);
    testChat->BeginEdit();
}

bool GameWindow::ChatFieldOpen() const {
    // Asks for the whole hierarchy, so a field under a hidden parent counts as closed even if its
    // own object is on.
    return testChat && testChat->GetGameObject().ActiveInHierarchy();
}

void GameWindow::HideChatFieldOnceLeft() {
    // Escape or back leaves the field without sending; it goes until the chat is opened again.
    if (ChatFieldOpen() && !testChat->IsEditing()) {
        testChat->GetGameObject().SetActive(false);
    }
}

void GameWindow::OnOpenChatBtn() {
    if (ChatWidget) {
        // Flips the widget's own switch and not its visibility in the hierarchy, so the toggle
        // works the same under a hidden parent.
        ChatWidget->SetActive(!ChatWidget->ActiveSelf());
    }
}

// Sends what the field holds and closes it. The text has to be read before it is cleared, and the
// field is emptied and hidden even when there is no chat to take the message.
void GameWindow::TestChatText() {
    if (!testChat) {
        return;
    }
    if (ChatController* chat = ChatController::Instance()) {
        chat->AddMessage(testChat->GetText());
    }
    testChat->SetText("", false);
    testChat->GetGameObject().SetActive(false);
}

} // namespace ruckus
