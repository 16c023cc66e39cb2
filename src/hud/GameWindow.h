#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <string>
#include <vector>

namespace ruckus {

class BattleRoyalePvPFinalTable;
class BaseWeaponScript;
class Canvas;
class CaptureFlagFinalTable;
class FinalTable;
class FragsWidget;
class GameInputController;
class Image;
class InputField;
class JetPack;
class RespawnFadePanel;
class TeamFightFinalTable;
class Text;

/// The in-match interface of one map scene: the control panels for walking and for each kind of
/// vehicle, the match clock, the ammunition and grenade counters, the crosshair, the jetpack's
/// fuel gauge, the use button, and the final tables at the end of a match. A passive view: it
/// follows the notifications of the local player's weapons, loadout and jetpack, other parts of
/// the game push values in through its operations, and it reads the match controller for the
/// local character and the time left. The scoreboards, name plates and chat fill the hooks kept
/// for them here.
class GameWindow : public ComponentBase<GameWindow> {
public:
    /// The window of the current map scene, or none.
    static GameWindow* instance();

    // Control panels.
    Ref<GameObject> PlayerControlsPanel;
    Ref<GameObject> CarControlsPanel;
    Ref<GameObject> HeliControlsPanel;
    Ref<GameObject> PlaneControlsPanel;
    Ref<GameObject> HorseControlsPanel;
    Ref<GameObject> PausePanel;
    /// The parent of the whole in-match interface.
    Ref<GameObject> MainUI;

    // Labels; each counter sits inside its own parent object.
    Ref<Text> timelLabel;
    Ref<Text> ammoCount;
    Ref<Text> grenadesCount;
    Ref<Text> smokeGrenadesCount;
    Ref<Text> molotovGrenadesCount;
    Ref<Text> ConnectionLog;
    Ref<GameObject> ConnectionPanel;

    // Aiming.
    Ref<Image> AimSprite;
    Ref<Image> crosshair;
    Ref<GameObject> sniperAimPanel;
    Ref<GameObject> cameraModeBtn;
    /// Filled by the jetpack.
    Ref<Image> jetpackFuelIndicator;

    // Buttons.
    Ref<GameObject> getInCarButton;
    Ref<GameObject> useInventoryItemBtn;

    // Widgets that later parts of the game fill.
    Ref<FragsWidget> fragsWidget;
    std::vector<Ref<Text>> chatLines;
    Ref<GameObject> ChatWidget;
    Ref<FinalTable> dmFinalTable;
    Ref<TeamFightFinalTable> teamFightFinalTable;
    Ref<CaptureFlagFinalTable> captureFlagFinalTable;
    Ref<BattleRoyalePvPFinalTable> battleRoyalePvPFinalTable;
    Ref<GameObject> teamSelectionPanel;
    Ref<GameObject> inventaryWidget;
    Ref<GameObject> inventoryInputController;
    Ref<GameInputController> gameInputController;
    Ref<RespawnFadePanel> respawnPanel;
    Ref<GameObject> WaitingOtherPlayersPanel;
    Ref<GameObject> survivalEndPanel;
    Ref<GameObject> rpgBattleRewardPanel;
    Ref<Text> rpgBattleRewardText;
    Ref<InputField> testChat;
    Ref<Canvas> gameWindowCanvas;

    /// How far the use probe reaches from the camera, world units.
    float functionalDoorUseRayDistance = 5.0f;
    /// The door under the aim point; empty for none.
    std::string _functionalDoorIdUnderCrosshair;
    /// The view id of a usable sandbox object under the aim point; 0 for none.
    int _usableInventoryViewIdUnderCrosshair = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Counters and aiming.
    void SetAmmo(int ammo);
    /// The weapon's ammunition as its kind shows it: a blade shows none.
    void ShowAmmo(const BaseWeaponScript& weapon);
    void SetGrenades(int val, int smokes, int molotov);
    void ShowCrosshair(bool val);
    void HighlightCrosshair(bool val);
    void HighlightAim();
    void DeHighlightAim();
    void OnEnterSniperMode(bool enter);

    // Control panels.
    void OnEnterPlayerMode();
    void OnEnterVehicleMode(VehicleType type);
    void ShowGetInCarBtn(bool show);
    void ShowInventary(bool show);
    /// The view button: first person, third person near, third person normal, in turn.
    void OnCameraModeBtnClick();
    void OnEnterTPSCameraMode();

    // The use button.
    void RefreshUseInteractableButton();
    void OnUseInventoryItemButtonClick();
    void OnFunctionalButtonTap(const std::string& doorId);

    // Match flow.
    void ShowMainUI(bool show);
    /// The match ended (MatchFinidhed): the final table of the mode, which pays the rewards.
    void OnMatchFinished();
    /// The player plays again (ContinueMatch): the match interface is back.
    void OnContinurGame();
    void UpdateFragsCount();
    void OnNextWeapon(int sign);
    void OnPause();
    void OnPauseExit();
    void OnMenuButtonClick();
    void OnRestartButtonClick();
    void PrintConnectionLog(const std::string& log);
    void HideConnectionPanel();
    void HideWaitingOtherPlayersPanel(int roomPlayersCount);
    /// The team panel decides by mode what it shows (the match controller asks at each start).
    void ShowTeamJoiningPanel();
    void HideTeamJoiningPanel();
    void ShowSurvivalPnel();
    /// Plays the respawn fade; the argument is not used.
    void ShowRespawnWhiteScreen(bool show);

    // Chat.
    /// Shows the lines in the chat labels; labels beyond the lines, or with empty text, hide.
    void SetChatText(const std::vector<std::string>& lines);
    /// Opens the chat field (the device's keyboard without one) for a line to send.
    void OnWriteChatMeesgeBtn();
    void OnOpenChatBtn();
    /// Sends what the chat field holds and closes it (the field's end of edit).
    void TestChatText();
    /// The chat field is open for typing.
    bool ChatFieldOpen() const;

private:
    void FollowLocalPlayer();
    void OpenChatField();
    void HideChatFieldOnceLeft();
    void ShowJetPack(const JetPack& jetPack);
    Routine HideWaitingPanelOnceThePlayerExists();
    void ShowClock();
    /// Remembers the door or usable object under the aim point (GameWindowAim.cpp).
    void ProbeUnderAimPoint();
    bool CanProbe() const;
    void UseObject(int viewId) const;
    /// Pays the coins of a won battle and shows them.
    void ShowRpgReward(int coins) const;

    Subscription matchFinished;
    Subscription continueMatch;
    std::vector<Subscription> localPlayer;
    Subscription teamSelectionRequested;
    Subscription ourPlayerCreated;
};

} // namespace ruckus
