/*
 * Applies two stored settings in every frame, so a change takes effect without any notification.
 * Awake lets the first keeper register and outlive scene loads, and a later one destroys its own
 * object. Update then reads the settings, recolours the labels that contain the player's name, and
 * enables the frame-rate counter.
 */
#include "localization/GlobalSettingsManager.h"

#include "economy/StorageController.h"
#include "localization/FPSLogger.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view RainbowKey = "RainbowNick_Active";
constexpr std::string_view FpsKey = "Saved_FPS_Visible";
constexpr std::string_view AccountNameKey = "AccountName";

struct GlobalSettingsManagerStatics {
    Ref<GlobalSettingsManager> instance;
};

const ComponentType<GlobalSettingsManager> type{"GlobalSettingsManager"};

/// The name the rainbow colours: the account name, else the profile's name, else "Player".
std::string RainbowName() {
    std::string name = Settings::GetString(AccountNameKey);
    if (name.empty() && StorageController::instance() != nullptr) {
        name = StorageController::instance()->PlayerName();
    }
    // The result must not be empty: ColourName searches for it as a substring, and an empty string
    // is found in every label.
    return name.empty() ? "Player" : name;
}

} // namespace

GlobalSettingsManager* GlobalSettingsManager::instance() {
    return EngineLocal<GlobalSettingsManagerStatics>().instance.Get();
}

void GlobalSettingsManager::Awake() {
    auto& statics = EngineLocal<GlobalSettingsManagerStatics>();
    if (statics.instance) {
        Destroy(GetGameObject());
        return;
    }
    statics.instance = Ref<GlobalSettingsManager>(this);
    DontDestroyOnLoad(GetGameObject());
}

void GlobalSettingsManager::OnDestroy() {
    auto& statics = EngineLocal<GlobalSettingsManagerStatics>();
    // A rejected second keeper passes through here too and must not clear the first one's
    // registration.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void GlobalSettingsManager::Update() {
    if (Settings::GetInt(RainbowKey, 0) == 1) {
        ColourName();
    }
    if (Settings::GetInt(FpsKey, 0) == 1) {
        KeepFpsCounter();
    }
}

Color GlobalSettingsManager::RainbowColour(float time) {
    const float turns = time * RainbowSpeed;
    // Only the fraction of the turns is the hue: at 2 seconds 2 * 0.8 = 1.6 turns give hue 0.6.
    return Color::HSVToRGB(turns - std::floor(turns), 1.0f, 1.0f);
}

void GlobalSettingsManager::ColourName() {
    const std::string name = RainbowName();
    const Color colour = RainbowColour(Time::GameTime());
    for (Text* label : FindObjectsOfType<Text>()) {
        // A match anywhere in the text colours the whole label, not just the name within it.
        if (label->text.find(name) != std::string::npos) {
            label->color = colour;
        }
    }
}

// Only ever enables: while the setting is on, a counter that was disabled comes back in the next
// update, and turning the setting off does not hide it here.
void GlobalSettingsManager::KeepFpsCounter() {
    FPSLogger* counter = FPSLogger::instance();
    if (counter != nullptr && !counter->Enabled()) {
        counter->SetEnabled(true);
    }
}

} // namespace ruckus
