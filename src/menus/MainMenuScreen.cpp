/*
 * Runs the main menu: the player's name, the camera, the buttons to other screens and quick play.
 * Quick play stores the mode and the map in MultiplayerController, sets
 * autoJoinGameAfterConnection and connects; the lobby event then asks for a random room, as long
 * as the flag is set and this screen is active. A failure clears the flag and shows the reason.
 * Showing the menu drops the connection and leaves offline mode, so each quick play begins by
 * connecting anew.
 */
#include "menus/MainMenuScreen.h"

#include "actors/ComputerFighters.h"
#include "economy/AdsController.h"
#include "economy/ShopController.h"
#include "economy/StorageController.h"
#include "localization/LocalizatioManager.h"
#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "menus/OfflineMatchPanel.h"
#include "menus/ScreenManager.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Network.h"
#include "platform/render/Camera.h"
#include "platform/services/Application.h"
#include "platform/services/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shared/EnumNames.h"
#include "shared/PlayerText.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "menus";

const ComponentType<MainMenuScreen> type{
    "MainMenuScreen",
    {Field("CameraPosForThisScreen", &MainMenuScreen::CameraPosForThisScreen),
     Field("playerNamePlaceHolder", &MainMenuScreen::playerNamePlaceHolder),
     Field("playerNameInput", &MainMenuScreen::playerNameInput),
     Field("gameVersionLabel", &MainMenuScreen::gameVersionLabel),
     Field("threeDTitle", &MainMenuScreen::threeDTitle),
     Field("connectionFailedPanel", &MainMenuScreen::connectionFailedPanel),
     Field("connectionFailedText", &MainMenuScreen::connectionFailedText),
     Field("offlinePanel", &MainMenuScreen::offlinePanel), Field("channelUrl", &MainMenuScreen::channelUrl),
     Field("communityUrl", &MainMenuScreen::communityUrl)},
    {Method("OnShopBtnClick", &MainMenuScreen::OnShopBtnClick),
     Method("OnCreditsClick", &MainMenuScreen::OnCreditsClick),
     Method("OnSettingsBtnClick", &MainMenuScreen::OnSettingsBtnClick),
     Method("OpenGamblingScreen", &MainMenuScreen::OpenGamblingScreen),
     Method("OnMultiplayerBtnClick", &MainMenuScreen::OnMultiplayerBtnClick),
     Method("OnZombieApocalypseMultiplayerBtnClick", &MainMenuScreen::OnZombieApocalypseMultiplayerBtnClick),
     Method("OnTeamFightBtnClick", &MainMenuScreen::OnTeamFightBtnClick),
     Method("OnBattleRoyaleBtnClick", &MainMenuScreen::OnBattleRoyaleBtnClick),
     Method("OnBattleGrdBtnClick", &MainMenuScreen::OnBattleGrdBtnClick),
     Method("OnRPGBattleBtnClick", &MainMenuScreen::OnRPGBattleBtnClick),
     Method("OnZombieApocalypseBtnClick", &MainMenuScreen::OnZombieApocalypseBtnClick),
     Method("OnOfflineFightBtnClick", &MainMenuScreen::OnOfflineFightBtnClick),
     Method("OnFacebookBtn", &MainMenuScreen::OnFacebookBtn), Method("OnVKBtn", &MainMenuScreen::OnVKBtn),
     Method("OnRateAppBtn", &MainMenuScreen::OnRateAppBtn),
     Method("OnEndNameInputEdit", &MainMenuScreen::OnEndNameInputEdit),
     Method("OnConnectionFailedOkClick", &MainMenuScreen::OnConnectionFailedOkClick),
     Method("OnBackButtonClick", &MainMenuScreen::OnBackButtonClick)}};

/// Whether this engine has shown the main menu since it started.
struct MainMenuStatics {
    bool shownOnce = false;
};

} // namespace

std::string MainMenuScreen::FitPlayerName(std::string_view typed) {
    // Trimming comes before the cut, so leading spaces do not use up the allowed length. The
    // result can be empty, for example for a name of spaces alone; callers then keep the name
    // already stored.
    return Utf8::Left(Utf8::Trim(PlayerText::Neutralise(typed)), playerNameLength);
}

void MainMenuScreen::Start() {
    if (gameVersionLabel) {
        gameVersionLabel->text = fmt::format("v{}", Application::Version());
    }
    PlaceCamera();
    ShowStoredName();
    // OnShow is run here for the first showing. The handlers below are added after it, so whatever
    // its disconnect raises at once does not reach them.
    OnShow();
    subscriptions.push_back(MultiplayerController::JoinedToLobby().Add([this] { OnJoinedLobby(); }));
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        subscriptions.push_back(
            rooms->ConnectionFailed.Add([this] { OnQuickPlayFailed("menu_connection_failed"); }));
        // With no room to join and none made, the player would wait for ever.
        subscriptions.push_back(
            rooms->CreateRoomFailed.Add([this] { OnQuickPlayFailed("menu_room_failed"); }));
    }
    LogFirstShowing();
}

void MainMenuScreen::LogFirstShowing() {
    // The flag belongs to the engine and not to the component, so a menu created again after a
    // match logs nothing. It is taken by reference: a copy would leave the shared flag unset.
    bool& shownOnce = EngineLocal<MainMenuStatics>().shownOnce;
    if (!shownOnce) {
        shownOnce = true;
        Log::Info(Tag, "main menu shown after {:.2f} s", Time::RealtimeSinceStartup());
    }
}

void MainMenuScreen::ShowStoredName() {
    const StorageController* storage = StorageController::instance();
    if (storage == nullptr) {
        return;
    }
    const std::string stored = storage->PlayerName();
    // A player who has not chosen a name keeps the placeholder, and the default name is left as it
    // is. For a chosen one the placeholder is hidden.
    if (stored != kUnchosenName) {
        // A name stored before the rules (or by hand) is brought within them once.
        if (const std::string fitted = FitPlayerName(stored); !fitted.empty() && fitted != stored) {
            storage->SetPlayerName(fitted);
        }
        if (playerNamePlaceHolder) {
            playerNamePlaceHolder->GetGameObject().SetActive(false);
        }
    }
    if (playerNameInput) {
        // Read from storage again, because the name may have just been replaced by its fitted
        // form.
        playerNameInput->SetText(storage->PlayerName(), false);
    }
}

void MainMenuScreen::OnShow() {
    BaseScreen::OnShow();
    if (ShopController* shop = ShopController::instance()) {
        shop->CreateMenuPlayer();
    }
    PlaceCamera();
    ShowPanel(threeDTitle, true);
    if (offlinePanel) {
        offlinePanel->Close();
    }
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        // Returning to the menu ends whatever connection a match or another screen left open.
        rooms->DisconnectFromNetwork();
    }
    // Back from an offline fight: the next quick play must reach the room server.
    if (Network::OfflineMode()) {
        Network::SetOfflineMode(false);
    }
}

void MainMenuScreen::OnHide() {
    BaseScreen::OnHide();
    if (Camera* camera = Camera::Main()) {
        // Off the anchor, the camera no longer sways with the menu, and the next screen can place
        // it freely.
        camera->GetTransform().SetParent(nullptr);
    }
    ShowPanel(threeDTitle, false);
}

void MainMenuScreen::PlaceCamera() const {
    Camera* camera = Camera::Main();
    // Without a main camera or an anchor, the camera stays where it is.
    if (camera == nullptr || !CameraPosForThisScreen) {
        return;
    }
    // Riding on the anchor, the camera takes its gentle sway too.
    Transform& transform = camera->GetTransform();
    // The parent is set first because the position and rotation below are relative to it; zero and
    // identity then put the camera exactly on the anchor.
    transform.SetParent(CameraPosForThisScreen.Get(), false);
    transform.SetLocalPosition({});
    transform.SetLocalRotation(Quaternion::Identity);
}

// The pointer to member lets each button name its screen while the lookup and the null checks stay
// in one place. A null manager and an unset screen both end in the warning.
void MainMenuScreen::ShowScreen(Ref<BaseScreen> ScreenManager::*screen) const {
    ScreenManager* screens = ScreenManager::instance();
    BaseScreen* target = screens != nullptr ? (screens->*screen).Get() : nullptr;
    if (target == nullptr) {
        Log::Warning(Tag, "the screen manager has no screen for that button");
        return;
    }
    // The advert comes after the checks, so a button that leads nowhere shows none.
    ShowMenuAdvert();
    screens->ShowScreen(*target);
}

void MainMenuScreen::ShowMenuAdvert() {
    if (AdsController* ads = AdsController::instance()) {
        ads->ShowAdsOnMenuBtnsClick();
    }
}

void MainMenuScreen::OnShopBtnClick() {
    ShowScreen(&ScreenManager::shopScreen);
}

void MainMenuScreen::OnCreditsClick() {
    ShowScreen(&ScreenManager::Credits);
}

void MainMenuScreen::OnSettingsBtnClick() {
    ShowScreen(&ScreenManager::settingsScreen);
}

void MainMenuScreen::OpenGamblingScreen() {
    ShowScreen(&ScreenManager::gamblingScreen);
}

// Prepares a mode and a random map for the connection screen, but neither connects nor sets the
// automatic join, unlike QuickPlay. If the rooms component or the catalogue is missing, the screen
// still opens and the selected map is left unchanged.
void MainMenuScreen::ShowGameConnectionScreen(GameMode mode) {
    ComputerFighters::Requested() = {};
    MultiplayerController::gameType() = mode;
    MultiplayerController* rooms = MultiplayerController::instance();
    const DataModel* catalogue = DataModel::instance();
    if (rooms != nullptr && catalogue != nullptr) {
        rooms->selectedMapID = catalogue->GetRandomMap(mode);
    }
    ShowScreen(&ScreenManager::gameConnectionScreen);
}

void MainMenuScreen::OnMultiplayerBtnClick() {
    ShowGameConnectionScreen(GameMode::TeamFight);
}

void MainMenuScreen::OnZombieApocalypseMultiplayerBtnClick() {
    ShowGameConnectionScreen(GameMode::ZombieApocalypse);
}

void MainMenuScreen::OnTeamFightBtnClick() {
    QuickPlay(GameMode::TeamFight, GameMode::TeamFight);
}

void MainMenuScreen::OnBattleRoyaleBtnClick() {
    QuickPlay(GameMode::BattleRoyalePvP, GameMode::BattleRoyalePvP);
}

void MainMenuScreen::OnBattleGrdBtnClick() {
    // The two modes differ here: the room is a BattleGrd room, but its map is drawn from those
    // allowed for BattleRoyalePvP. OnRPGBattleBtnClick borrows the same maps.
    QuickPlay(GameMode::BattleGrd, GameMode::BattleRoyalePvP);
}

void MainMenuScreen::OnRPGBattleBtnClick() {
    QuickPlay(GameMode::RPGBattle, GameMode::BattleRoyalePvP);
}

void MainMenuScreen::OnZombieApocalypseBtnClick() {
    QuickPlay(GameMode::ZombieApocalypse, GameMode::ZombieApocalypse);
}

// The first mode is the one the room is played in, the second the one whose maps are drawn from.
// Everything the join depends on is set before ConnectToNetwork, since the lobby event can follow
// from that call.
void MainMenuScreen::QuickPlay(GameMode mode, GameMode mapRule) {
    MultiplayerController* rooms = MultiplayerController::instance();
    const DataModel* catalogue = DataModel::instance();
    // Tested before anything is shown: otherwise the player would be left with a loading indicator
    // and no connection under way to end it.
    if (rooms == nullptr || catalogue == nullptr) {
        Log::Error(Tag, "quick play needs the rooms component and the catalogue of the first scene");
        return;
    }
    ShowMenuAdvert();
    // Marks the coming connection as one for quick play; OnJoinedLobby does nothing without it.
    autoJoinGameAfterConnection = true;
    // Fighters chosen for an offline match never top up a room made online.
    ComputerFighters::Requested() = {};
    if (ScreenManager* screens = ScreenManager::instance()) {
        screens->ShowLoading(true);
    }
    MultiplayerController::gameType() = mode;
    rooms->selectedMapID = catalogue->GetRandomMap(mapRule);
    Log::Info(Tag, "quick play: {} in {}", EnumName(mode), EnumName(rooms->selectedMapID));
    rooms->ConnectToNetwork();
}

void MainMenuScreen::OnJoinedLobby() {
    // The lobby event is shared, so a lobby reached while another screen is in front, or without a
    // quick play asked for, must not pull the player into a random room.
    if (isActive && IsActiveAndEnabled() && autoJoinGameAfterConnection) {
        if (MultiplayerController* rooms = MultiplayerController::instance()) {
            rooms->JoinRandomGame();
        }
    }
}

void MainMenuScreen::OnQuickPlayFailed(std::string_view textKey) {
    if (ScreenManager* screens = ScreenManager::instance()) {
        // The indicator goes even when the failure is not reported here, so it cannot stay over
        // another screen.
        screens->ShowLoading(false);
    }
    if (!autoJoinGameAfterConnection || !isActive) {
        return;
    }
    // Clearing the flag makes the first failure the one that is reported: a CreateRoomFailed after
    // a ConnectionFailed leaves the panel's text alone. It also keeps a late lobby event from
    // joining a room behind the panel.
    autoJoinGameAfterConnection = false;
    if (connectionFailedText) {
        connectionFailedText->text = LocalizatioManager::GetStringByKey(textKey);
    }
    ShowPanel(connectionFailedPanel, true);
}

void MainMenuScreen::OnConnectionFailedOkClick() {
    ShowPanel(connectionFailedPanel, false);
}

void MainMenuScreen::OnOfflineFightBtnClick() {
    // With a panel, the choice of the match is left to it. Without one, a sandbox match on a fixed
    // map starts straight away.
    if (offlinePanel) {
        offlinePanel->Open();
        return;
    }
    // Lets OnJoinedLobby go on into a room if the lobby event arrives for this match.
    autoJoinGameAfterConnection = true;
    OfflineMatchPanel::StartOfflineMatch(GameMode::Sandbox, MapID::TovelHouse);
}

void MainMenuScreen::OnFacebookBtn() {
    Application::OpenURL(channelUrl);
}

void MainMenuScreen::OnVKBtn() {
    Application::OpenURL(communityUrl);
}

void MainMenuScreen::OnRateAppBtn() {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return;
    }
    // Every platform other than the iPhone, desktops included, gets the Android address.
    Application::OpenURL(Application::Platform() == RuntimePlatform::IPhone ? catalogue->gameUrlIOS
                                                                            : catalogue->gameUrlAndroid);
}

void MainMenuScreen::OnEndNameInputEdit(const std::string& typed) {
    const StorageController* storage = StorageController::instance();
    if (storage == nullptr) {
        return;
    }
    // A name with nothing left after fitting is not stored, so emptying the field cannot erase the
    // player's name.
    if (const std::string fitted = FitPlayerName(typed); !fitted.empty()) {
        storage->SetPlayerName(fitted);
        Log::Info(Tag, "the player is now called '{}'", fitted);
    }
    if (playerNameInput) {
        // The field is rewritten from storage: it shows the fitted name, or the old one again when
        // the typed text was refused.
        playerNameInput->SetText(storage->PlayerName(), false);
    }
    if (playerNamePlaceHolder) {
        // The placeholder comes back just while the stored name is still the unchosen one.
        playerNamePlaceHolder->GetGameObject().SetActive(storage->PlayerName() == kUnchosenName);
    }
}

} // namespace ruckus
