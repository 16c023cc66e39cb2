#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class InputField;
class OfflineMatchPanel;
class ScreenManager;
class Text;

/// The first screen of the menu scene: the player's name and the version, the menu camera and
/// the menu character behind, and every way into a match: quick play in several modes, the room
/// browser, offline play, and the shop, settings, credits and lucky-wheel screens and the
/// game's links. A quick play shows the loading indicator until the map loads; a failure hides it
/// and says so in `connectionFailedPanel`, whose OK button leaves the player on this screen.
class MainMenuScreen : public ComponentBase<MainMenuScreen, BaseScreen> {
public:
    static constexpr size_t playerNameLength = 13;
    /// The stored name that counts as no name chosen: the hint to enter one stays shown.
    static constexpr std::string_view kUnchosenName = "Player";

    Ref<Transform> CameraPosForThisScreen;
    Ref<Text> playerNamePlaceHolder;
    Ref<InputField> playerNameInput;
    Ref<Text> gameVersionLabel;
    /// The 3-D title of the scene; may be absent.
    Ref<GameObject> threeDTitle;
    /// Shown when a quick play fails; `connectionFailedText` says why.
    Ref<GameObject> connectionFailedPanel;
    Ref<Text> connectionFailedText;
    /// Where the offline entry lets the player choose the match and its computer fighters; the
    /// offline sandbox starts at once without it.
    Ref<OfflineMatchPanel> offlinePanel;
    /// The game's channel on a messenger service and its community page on a social network.
    std::string channelUrl;
    std::string communityUrl;

    /// Join a random room as soon as the lobby is joined.
    bool autoJoinGameAfterConnection = false;

    /// A name as the player typed it, made fit to store: markup neutralised, control characters
    /// and the spaces around it removed, cut to playerNameLength characters. Empty when nothing
    /// is left.
    static std::string FitPlayerName(std::string_view typed);

    void Start() override;
    void OnShow() override;
    void OnHide() override;

    void OnShopBtnClick();
    void OnCreditsClick();
    void OnSettingsBtnClick();
    void OpenGamblingScreen();
    void OnMultiplayerBtnClick();
    void OnZombieApocalypseMultiplayerBtnClick();
    void OnTeamFightBtnClick();
    void OnBattleRoyaleBtnClick();
    void OnBattleGrdBtnClick();
    void OnRPGBattleBtnClick();
    void OnZombieApocalypseBtnClick();
    void OnOfflineFightBtnClick();
    void OnFacebookBtn();
    void OnVKBtn();
    void OnRateAppBtn();
    /// The name field's edit ended with typed: a name that is left after FitPlayerName is stored
    /// as the player's name; an empty one keeps the stored name. The field then shows the stored
    /// name.
    void OnEndNameInputEdit(const std::string& typed);
    /// The OK button of connectionFailedPanel.
    void OnConnectionFailedOkClick();

private:
    void ShowStoredName();
    void PlaceCamera() const;
    void QuickPlay(GameMode mode, GameMode mapRule);
    void ShowGameConnectionScreen(GameMode mode);
    void ShowScreen(Ref<BaseScreen> ScreenManager::*screen) const;
    void OnJoinedLobby();
    void OnQuickPlayFailed(std::string_view textKey);
    static void LogFirstShowing();
    /// A menu button asks for a plain advert first (shown only once its pause has passed).
    static void ShowMenuAdvert();

    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
