/*
 * Keeps track of which menu screen is current and moves between screens by hiding one and showing
 * another. The way back is a chain: ShowScreen writes the outgoing screen into the new screen's
 * previousScreen, and HideScreen follows that link. Code elsewhere reaches the manager through
 * instance(), which Awake fills and OnDestroy empties. The class also switches the loading
 * indicator and the money panel, and tells whether the menus have come far enough for a match to
 * start.
 */
#include "menus/ScreenManager.h"

#include "match/MultiplayerController.h"
#include "menus/BaseScreen.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace ruckus {

namespace {

struct ScreenManagerStatics {
    Ref<ScreenManager> instance;
};

ScreenManagerStatics& Statics() {
    return EngineLocal<ScreenManagerStatics>();
}

const ComponentType<ScreenManager> type{
    "ScreenManager",
    {Field("currentScreen", &ScreenManager::currentScreen),
     Field("mainMenuScreen", &ScreenManager::mainMenuScreen),
     Field("arenaSetupScreen", &ScreenManager::arenaSetupScreen),
     Field("multiplayerConnectScreen", &ScreenManager::multiplayerConnectScreen),
     Field("bankScreen", &ScreenManager::bankScreen),
     Field("gameTypeSelectScreen", &ScreenManager::gameTypeSelectScreen),
     Field("gameConnectionScreen", &ScreenManager::gameConnectionScreen),
     Field("offlineSandboxMapScreen", &ScreenManager::offlineSandboxMapScreen),
     Field("loadSavedGameScreen", &ScreenManager::loadSavedGameScreen),
     Field("highscoresScreen", &ScreenManager::highscoresScreen),
     Field("settingsScreen", &ScreenManager::settingsScreen), Field("shopScreen", &ScreenManager::shopScreen),
     Field("freeMoneyScreen", &ScreenManager::freeMoneyScreen),
     Field("gamblingScreen", &ScreenManager::gamblingScreen), Field("Credits", &ScreenManager::Credits),
     Field("loadingIndicator", &ScreenManager::loadingIndicator),
     Field("notEnoughMoneyPanel", &ScreenManager::notEnoughMoneyPanel)},
    {Method("OnCancelLoadingClick", &ScreenManager::OnCancelLoadingClick)}};

} // namespace

ScreenManager* ScreenManager::instance() {
    return Statics().instance.Get();
}

void ScreenManager::Awake() {
    // The first manager to wake stays registered; a later one leaves it in place.
    if (!Statics().instance) {
        Statics().instance = Ref<ScreenManager>(this);
    }
}

void ScreenManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a second one does not
    // unregister the first.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void ScreenManager::ShowScreen(BaseScreen& screen) {
    BaseScreen* current = currentScreen.Get();
    if (current == &screen) {
        return;
    }
    // The link is taken before currentScreen changes, or the screen would point back to itself.
    // Going from menu to shop to free coins leaves free coins pointing to shop and shop to menu,
    // so two calls of HideScreen lead back to the menu. The early return above protects the link
    // in the same way when the current screen is shown again.
    screen.previousScreen = currentScreen;
    if (current) {
        current->Hide();
    }
    screen.Show();
    currentScreen = Ref<BaseScreen>(&screen);
}

void ScreenManager::HideScreen(BaseScreen& screen) {
    BaseScreen* previous = screen.previousScreen.Get();
    if (!previous) {
        // The first screen has nowhere to go back to; it stays shown.
        Log::Warning("menus", "screen '{}' has no previous screen to return to",
                     screen.GetGameObject().Name());
        return;
    }
    screen.Hide();
    previous->Show();
    currentScreen = Ref<BaseScreen>(previous);
}

void ScreenManager::ShowLoading(bool show) {
    ShowPanel(loadingIndicator, show);
}

void ScreenManager::OnCancelLoadingClick() {
    Log::Info("menus", "the player stopped waiting for the connection");
    ShowLoading(false);
    if (MultiplayerController* rooms = MultiplayerController::instance()) {
        rooms->DisconnectFromNetwork();
    }
}

void ScreenManager::ShowNotEnoughMoneyPanel(bool show) {
    ShowPanel(notEnoughMoneyPanel, show);
}

bool ScreenManager::IsINMainMenu() const {
    // The first test keeps two empty references from counting as a match.
    return currentScreen && currentScreen == mainMenuScreen;
}

bool ScreenManager::IsInMenuScene() {
    return SceneManager::ActiveScene().Name() == "MainMenu";
}

bool ScreenManager::IsReadyForMatch() {
    // Until the catalogue is ready the menus wait, inactive, for the loading screen to go.
    if (!IsInMenuScene() || FindObjectOfType<ScreenManager>(true) == nullptr) {
        return true;
    }
    // The search above also finds a manager that is still inactive. Its Awake has not registered
    // it yet, so instance() is null and the answer is no until the menus are up.
    const ScreenManager* screens = instance();
    return screens != nullptr && screens->mainMenuScreen && screens->mainMenuScreen->isActive;
}

} // namespace ruckus
