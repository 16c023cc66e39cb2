#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class BaseScreen;

/// Switches the menu scene's full-screen screens, one shown at a time, and remembers for each
/// screen the one it came from, so back buttons return there.
class ScreenManager : public ComponentBase<ScreenManager> {
public:
    /// The manager of the menu scene, or none.
    static ScreenManager* instance();

    /// The screen shown now; on the template, the screen shown at start.
    Ref<BaseScreen> currentScreen;

    Ref<BaseScreen> mainMenuScreen;
    Ref<BaseScreen> arenaSetupScreen;
    Ref<BaseScreen> multiplayerConnectScreen;
    Ref<BaseScreen> bankScreen;
    Ref<BaseScreen> gameTypeSelectScreen;
    Ref<BaseScreen> gameConnectionScreen;
    Ref<BaseScreen> offlineSandboxMapScreen;
    Ref<BaseScreen> loadSavedGameScreen;
    Ref<BaseScreen> highscoresScreen;
    Ref<BaseScreen> settingsScreen;
    Ref<BaseScreen> shopScreen;
    Ref<BaseScreen> freeMoneyScreen;
    Ref<BaseScreen> gamblingScreen;
    Ref<BaseScreen> Credits;

    Ref<GameObject> loadingIndicator;
    Ref<GameObject> notEnoughMoneyPanel;

    void Awake() override;
    void OnDestroy() override;

    /// Hides the current screen and shows screen, which remembers the current one to go back to.
    void ShowScreen(BaseScreen& screen);
    /// Hides screen and shows the one it came from, which becomes current.
    void HideScreen(BaseScreen& screen);
    void ShowLoading(bool show);
    /// The cancel button of the loading indicator: the player stops waiting for a connection
    /// (a server that does not answer takes half a minute to give up), the indicator goes and the
    /// connection is closed.
    void OnCancelLoadingClick();
    void ShowNotEnoughMoneyPanel(bool show);
    bool IsINMainMenu() const;
    static bool IsInMenuScene();
    /// Whether a match may be started now by something other than the menus (the command line,
    /// a headless player): showing the main menu leaves any room and offline mode, so in the menu
    /// scene that waits until the main menu has been shown; a scene without menus is ready.
    static bool IsReadyForMatch();
};

} // namespace ruckus
