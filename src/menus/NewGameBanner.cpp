/*
 * Decides from the remote configuration whether to promote another game, and remembers per game id
 * that the player has responded. Awake hides the window, subscribes to the configuration and also
 * takes a document that is already loaded. OnConfigsLoaded then either fills and shows the window
 * or deactivates the whole object. Update drives the picture download, and both buttons go through
 * Dismiss, which stores the mark that later documents are checked against.
 */
#include "menus/NewGameBanner.h"

#include "match/NetworkManager.h"
#include "menus/ScreenManager.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/PlayerText.h"

#include <nlohmann/json.hpp>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "banner";
/// The longest title shown; the configuration is not ours to trust.
constexpr size_t kTitleLength = 40;

const ComponentType<NewGameBanner> type{
    "NewGameBanner",
    {Field("previewImage", &NewGameBanner::previewImage), Field("gameTitle", &NewGameBanner::gameTitle),
     Field("window", &NewGameBanner::window)},
    {Method("OnTryBtn", &NewGameBanner::OnTryBtn), Method("OnHideBtn", &NewGameBanner::OnHideBtn)}};

// A missing field and one of another type both give an empty string, so get is reached only for a
// real string and cannot throw.
std::string StringField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string NewGameBanner::TriedKey(std::string_view id) {
    return "HasTried" + std::string(id);
}

void NewGameBanner::Awake() {
    ShowPanel(window, false);
    configsLoaded = NetworkManager::ConfigsLoaded().Add(
        [this](const std::string& document) { OnConfigsLoaded(document); });
    if (const std::string* document = NetworkManager::LoadedConfigs()) {
        OnConfigsLoaded(*document);
    }
}

void NewGameBanner::OnConfigsLoaded(const std::string& document) {
    if (!ScreenManager::IsInMenuScene()) {
        return;
    }
    // With exceptions turned off, malformed text parses to a discarded value; that is no object,
    // so banner stays null and the banner is hidden below.
    const nlohmann::json config = nlohmann::json::parse(document, nullptr, false);
    const nlohmann::json* banner =
        config.is_object() && config.contains("NewGameBanner") && config["NewGameBanner"].is_object()
            ? &config["NewGameBanner"]
            : nullptr;
    // Comparing as JSON keeps a wrong type from throwing: the number 1 or the string "true" is
    // unequal to true and counts as inactive.
    const bool active = banner != nullptr && banner->value("IsActive", nlohmann::json(false)) == true;
    const std::string id = banner != nullptr ? StringField(*banner, "Id") : std::string();
    if (!active || id.empty() || id == Application::Identifier() || Settings::GetInt(TriedKey(id)) == 1) {
        GetGameObject().SetActive(false);
        return;
    }
    gameId = id;
    gameUrl = StringField(*banner, "AndroidUrl");
    if (gameTitle) {
        gameTitle->text = Utf8::Left(PlayerText::Neutralise(StringField(*banner, "gameTitle")), kTitleLength);
    }
    if (!Application::IsWebLink(gameUrl)) {
        Log::Info(Tag, "the promoted game {} has no web link; no banner", gameId);
        GetGameObject().SetActive(false);
        return;
    }
    ShowPanel(window, true);
    pictures.Load(StringField(*banner, "Image"), previewImage);
}

void NewGameBanner::Update() {
    pictures.Poll();
}

void NewGameBanner::Dismiss() {
    // Until a document has been accepted there is no id, and storing would write a key that
    // belongs to no game.
    if (!gameId.empty()) {
        Settings::SetInt(TriedKey(gameId), 1);
        Settings::Flush();
    }
    ShowPanel(window, false);
    GetGameObject().SetActive(false);
}

void NewGameBanner::OnTryBtn() {
    const std::string link = gameUrl;
    // Dismissing first means the mark is already flushed when the link takes the player out of the
    // game.
    Dismiss();
    Application::OpenURL(link);
}

void NewGameBanner::OnHideBtn() {
    Dismiss();
}

} // namespace ruckus
