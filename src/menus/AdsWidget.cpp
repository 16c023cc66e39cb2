/*
 * Fills a window with buttons for the entries of the "Apps" array in the remote configuration.
 * Awake subscribes to the configuration event and also handles a document that has already
 * arrived; both paths end in OnConfigsLoaded, which builds the rows, starts the icon downloads and
 * shows the window if a row was made. Update polls those downloads. Close sets a flag kept through
 * EngineLocal, outside the widget, and a later Awake reads it to hide the object before
 * subscribing to anything.
 */
#include "menus/AdsWidget.h"

#include "match/NetworkManager.h"
#include "menus/ScreenParts.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/PlayerText.h"

#include <nlohmann/json.hpp>

namespace ruckus {

namespace {

/// The longest game name shown, and the most games listed: the configuration is not ours.
constexpr size_t kNameLength = 30;
constexpr size_t kMostGames = 8;

struct AdsWidgetStatics {
    bool dontShowOnThisSession = false;
};

const ComponentType<AdsWidget> type{
    "AdsWidget",
    {Field("AdsBtnPrefab", &AdsWidget::AdsBtnPrefab), Field("container", &AdsWidget::container),
     Field("window", &AdsWidget::window), Field("buttonStep", &AdsWidget::buttonStep)},
    {Method("Close", &AdsWidget::Close)}};

// A missing key and a value of another type both give an empty string, because converting a
// non-string value would make the JSON library throw.
std::string StringField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

bool AdsWidget::dontShowOnThisSession() {
    return EngineLocal<AdsWidgetStatics>().dontShowOnThisSession;
}

void AdsWidget::Awake() {
    if (dontShowOnThisSession()) {
        GetGameObject().SetActive(false);
        return;
    }
    configsLoaded = NetworkManager::ConfigsLoaded().Add(
        [this](const std::string& document) { OnConfigsLoaded(document); });
    // Covers a configuration that was loaded before this widget woke up; the subscription alone
    // would leave the list empty until the next load.
    if (const std::string* document = NetworkManager::LoadedConfigs()) {
        OnConfigsLoaded(*document);
    }
}

void AdsWidget::OnConfigsLoaded(const std::string& document) {
    // With exceptions turned off, malformed text parses to a discarded value, which the is_object
    // check below turns away.
    const nlohmann::json config = nlohmann::json::parse(document, nullptr, false);
    const GameObject* prototype = AdsBtnPrefab.Get();
    if (!config.is_object() || !config.contains("Apps") || !config["Apps"].is_array() ||
        prototype == nullptr || !container) {
        return;
    }
    const bool iOS = Application::Platform() == RuntimePlatform::IPhone;
    size_t listed = 0;
    for (const nlohmann::json& app : config["Apps"]) {
        // Skipped entries do not advance the listed count, so the rows have no gaps: if the first
        // of three apps is this game itself, the other two sit at 0 and -80 with the default step.
        if (!app.is_object() || StringField(app, "Id") == Application::Identifier() || listed == kMostGames) {
            continue;
        }
        GameObject& row =
            ScreenParts::AddRow(*prototype, *container, {0.0f, -buttonStep * static_cast<float>(listed)});
        ++listed;
        if (Text* label = row.GetComponentInChildren<Text>(true)) {
            label->text = Utf8::Left(PlayerText::Neutralise(StringField(app, "Name")), kNameLength);
        }
        if (Transform* icon = row.GetTransform().Find("Icon")) {
            pictures.Load(StringField(app, "Icon"), icon->GetGameObject().GetComponent<Image>());
        }
        // Platforms other than iPhone take the Android link. An entry without a link keeps its row
        // but gets no click listener.
        const std::string link = StringField(app, iOS ? "UrlIOS" : "UrlAndroid");
        if (Button* tap = row.GetComponent<Button>(); tap != nullptr && !link.empty()) {
            // The link is captured by value because the listener runs long after this loop's
            // string is gone.
            clicks.push_back(tap->onClick.AddListener([link] { Application::OpenURL(link); }));
        }
    }
    ShowPanel(window, listed > 0);
}

void AdsWidget::Update() {
    pictures.Poll();
}

void AdsWidget::Close() {
    EngineLocal<AdsWidgetStatics>().dontShowOnThisSession = true;
    GetGameObject().SetActive(false);
}

} // namespace ruckus
