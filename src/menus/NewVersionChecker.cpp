/*
 * Compares the version named by the remote configuration with the running one and opens an update
 * window when the running one is older. Awake only subscribes; the work happens in
 * OnConfigsLoaded, which also applies the document's advert pause before it looks at the version.
 * LatestVersion picks the number for one application and platform, and the window's buttons open
 * the store page or hide the window.
 */
#include "menus/NewVersionChecker.h"

#include "economy/AdsController.h"
#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "match/NetworkManager.h"
#include "menus/BaseScreen.h"
#include "menus/ScreenManager.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <nlohmann/json.hpp>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "version";
// Lies below every non-negative game version, so a document without a usable number does not open
// the window: with 12 running, 12 < -1 is false.
constexpr int NoVersion = -1;

const ComponentType<NewVersionChecker> type{"NewVersionChecker",
                                            {},
                                            {Method("UpdateBtnClick", &NewVersionChecker::UpdateBtnClick),
                                             Method("NoThanksBtn", &NewVersionChecker::NoThanksBtn)}};

const char* VersionField(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "v_and";
    case RuntimePlatform::IPhone:
        return "v_ios";
    case RuntimePlatform::Desktop:
        break;
    }
    // Desktop has no version field; LatestVersion turns this null into NoVersion.
    return nullptr;
}

bool MainMenuShown() {
    const ScreenManager* screens = ScreenManager::instance();
    // An unset current screen is ruled out first, so that two unset references do not pass for the
    // main menu being shown.
    return screens != nullptr && screens->currentScreen && screens->currentScreen == screens->mainMenuScreen;
}

} // namespace

int NewVersionChecker::LatestVersion(const std::string& document, RuntimePlatform platform,
                                     const std::string& appId) {
    const nlohmann::json config = nlohmann::json::parse(document, nullptr, false);
    if (!config.is_object() || !config.contains("Apps") || !config["Apps"].is_array()) {
        return NoVersion;
    }
    for (const nlohmann::json& app : config["Apps"]) {
        // An entry without an Id reads as JSON null, which equals no string, so it is skipped like
        // another application's entry.
        if (!app.is_object() || app.value("Id", nlohmann::json()) != appId) {
            continue;
        }
        const char* field = VersionField(platform);
        // The first entry with the right id settles the result: if its number is missing or is no
        // integer, such as "12" in quotes, later entries are not tried.
        if (field == nullptr || !app.contains(field) || !app[field].is_number_integer()) {
            return NoVersion;
        }
        return app[field].get<int>();
    }
    return NoVersion;
}

void NewVersionChecker::Awake() {
    configsLoaded = NetworkManager::ConfigsLoaded().Add(
        [this](const std::string& document) { OnConfigsLoaded(document); });
}

void NewVersionChecker::OnConfigsLoaded(const std::string& document) {
    const MultiplayerController* rooms = MultiplayerController::instance();
    // Away from the main menu the whole document is ignored, the advert pause included.
    if (!MainMenuShown() || rooms == nullptr) {
        return;
    }
    if (const std::optional<int> pause =
            AdsController::AdsPauseFromConfig(document, Application::Identifier())) {
        Log::Info(Tag, "the remote configuration sets the advert pause to {} s", *pause);
        AdsController::SetAdsPauseTime(*pause);
    }
    const int latest = LatestVersion(document, Application::Platform(), Application::Identifier());
    // Strictly older versions alone get the window: 12 against 13 opens it, 13 against 13 does
    // not.
    if (rooms->NetworkGameVersion() < latest) {
        Log::Info(Tag, "version {} of the game is out; this is {}", latest, rooms->NetworkGameVersion());
        ShowWindow(true);
    }
}

void NewVersionChecker::ShowWindow(bool show) {
    if (GetTransform().ChildCount() > 0) {
        GetTransform().GetChild(0)->GetGameObject().SetActive(show);
    }
}

void NewVersionChecker::UpdateBtnClick() {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return;
    }
    // Every platform other than iPhone, desktop included, gets the Android address.
    const bool iOS = Application::Platform() == RuntimePlatform::IPhone;
    Application::OpenURL(iOS ? catalogue->gameUrlIOS : catalogue->gameUrlAndroid);
}

void NewVersionChecker::NoThanksBtn() {
    ShowWindow(false);
}

} // namespace ruckus
