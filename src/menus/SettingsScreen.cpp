/*
 * Connects the controls of the settings screen to the stored settings and to the objects they
 * affect. Start reads each stored value into its control and then adds a listener; from then on a
 * change runs a handler that stores the value and, where something in the scene depends on it,
 * applies it. The vibration setting and the player's name go through StorageController instead,
 * and their controls are connected only when it exists. Update keeps the playlist going, and
 * leaving the screen flushes what was stored.
 */
#include "menus/SettingsScreen.h"

#include "cameras/FPSCamera.h"
#include "economy/StorageController.h"
#include "localization/FPSLogger.h"
#include "menus/MainMenuScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "settings";
constexpr const char* BobbingKey = "Settings_BobbingEnabled";
constexpr const char* HideEffectsKey = "Settings_HideEffects";
constexpr const char* FovKey = "Custom_FOV_Value";
constexpr const char* RainbowKey = "RainbowNick_Active";
constexpr const char* FpsKey = "Saved_FPS_Visible";
constexpr const char* AccountNameKey = "AccountName";
constexpr float DefaultFieldOfView = 65.0f;

const ComponentType<SettingsScreen> type{
    "SettingsScreen",
    {Field("soundToggle", &SettingsScreen::soundToggle),
     Field("bobbingToggle", &SettingsScreen::bobbingToggle),
     Field("hideEffectsToggle", &SettingsScreen::hideEffectsToggle),
     Field("rainbowToggle", &SettingsScreen::rainbowToggle), Field("fpsToggle", &SettingsScreen::fpsToggle),
     Field("vibroToggle", &SettingsScreen::vibroToggle), Field("nameInput", &SettingsScreen::nameInput),
     Field("fovInput", &SettingsScreen::fovInput), Field("nameDisplay", &SettingsScreen::nameDisplay),
     Field("objectsToDisable", &SettingsScreen::objectsToDisable),
     Field("musicSource", &SettingsScreen::musicSource), Field("playlist", &SettingsScreen::playlist),
     Field("nextTrackButton", &SettingsScreen::nextTrackButton)},
    {Method("PlayNextTrack", &SettingsScreen::PlayNextTrack),
     Method("MoveToPreviousScreen", &SettingsScreen::MoveToPreviousScreen),
     Method("handleVibroChange", &SettingsScreen::handleVibroChange),
     Method("handlePlayerNameInput", &SettingsScreen::handlePlayerNameInput)}};

bool StoredOn(std::string_view key, int fallback) {
    // Only exactly 1 counts as on, which matches what Store writes; a stored 2 would read as off.
    // The fallback is used when the key has no value, so a setting that starts on passes 1.
    return Settings::GetInt(key, fallback) == 1;
}

void Store(std::string_view key, bool on) {
    Settings::SetInt(key, on ? 1 : 0);
}

} // namespace

// Strips spaces at both ends, then requires the whole remaining text to be one number. " 90 "
// gives 90, "200" is clamped to 179 and "0" to 1, while an empty text, "90abc" and "90,5" give
// none.
std::optional<float> SettingsScreen::ParseFieldOfView(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && typed.back() == ' ') {
        typed.remove_suffix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // position has to be compared too. It also accepts "inf" and "nan", which the isfinite test
    // refuses.
    if (error != std::errc{} || end != typed.data() + typed.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return Mathf::Clamp(value, MinFieldOfView, MaxFieldOfView);
}

void SettingsScreen::Start() {
    StartSound();
    StartToggles();
    StartInputs();
}

void SettingsScreen::StartSound() {
    const bool soundOn = StoredOn(AudioSystem::kSoundEnabledKey, 1);
    if (soundToggle) {
        // The stored value goes into the toggle before its listener is added, so showing it cannot
        // run the handler. The other controls are set up in the same order.
        soundToggle->SetIsOn(soundOn, false);
    }
    ApplySound(soundOn);
    if (soundToggle) {
        listeners.push_back(
            soundToggle->onValueChanged.AddListener([this](bool on) { HandleSoundToggle(on); }));
    }
    if (musicSource && !playlist.empty()) {
        if (nextTrackButton) {
            listeners.push_back(nextTrackButton->onClick.AddListener([this] { PlayNextTrack(); }));
        }
        PlayNextTrack();
    }
}

void SettingsScreen::StartToggles() {
    const bool bobbing = StoredOn(BobbingKey, 1);
    if (bobbingToggle) {
        bobbingToggle->SetIsOn(bobbing, false);
        listeners.push_back(
            bobbingToggle->onValueChanged.AddListener([this](bool on) { HandleBobbingToggle(on); }));
    }
    // Runs even without a toggle, so the camera gets the setting anyway. It goes through the
    // handler, which also writes the value back, so a missing key is stored as 1 from the first
    // start.
    HandleBobbingToggle(bobbing);
    const bool hidden = StoredOn(HideEffectsKey, 0);
    if (hideEffectsToggle) {
        hideEffectsToggle->SetIsOn(hidden, false);
        listeners.push_back(
            hideEffectsToggle->onValueChanged.AddListener([this](bool on) { HandleHideEffects(on); }));
    }
    // Uses the applying half alone, since a value just read needs no storing.
    ApplyHideEffects(hidden);
    if (rainbowToggle) {
        rainbowToggle->SetIsOn(StoredOn(RainbowKey, 0), false);
        listeners.push_back(
            rainbowToggle->onValueChanged.AddListener([this](bool on) { HandleRainbowNick(on); }));
    }
    if (fpsToggle) {
        fpsToggle->SetIsOn(StoredOn(FpsKey, 0), false);
        listeners.push_back(fpsToggle->onValueChanged.AddListener([this](bool on) { HandleFPSToggle(on); }));
    }
    if (vibroToggle && StorageController::instance() != nullptr) {
        vibroToggle->SetIsOn(StorageController::instance()->IsVibroAllowed() == 1, false);
        listeners.push_back(vibroToggle->onValueChanged.AddListener([this](bool) { handleVibroChange(); }));
    }
}

void SettingsScreen::StartInputs() {
    float fov = Settings::GetFloat(FovKey, DefaultFieldOfView);
    // Tested before the clamp: NaN compares false with both bounds and could pass through it.
    if (!std::isfinite(fov)) {
        fov = DefaultFieldOfView;
    }
    fov = Mathf::Clamp(fov, MinFieldOfView, MaxFieldOfView);
    if (fovInput) {
        fovInput->SetText(fmt::format("{}", fov), false);
        listeners.push_back(
            fovInput->onEndEdit.AddListener([this](const std::string& t) { HandleFOVInput(t); }));
    }
    // Outside the test for the input field, so the cameras get the stored value even on a screen
    // that has no field for it.
    ApplyFieldOfView(fov);
    if (nameInput && StorageController::instance() != nullptr) {
        nameInput->SetText(StorageController::instance()->PlayerName(), false);
        listeners.push_back(
            nameInput->onEndEdit.AddListener([this](const std::string&) { handlePlayerNameInput(); }));
    }
}

void SettingsScreen::Update() {
    // A track that has ended is followed by the next one. The toggle is part of the test because
    // music stopped by ApplySound is not playing either, and would otherwise start again on the
    // next frame.
    if (musicSource && !musicSource->IsPlaying() && !playlist.empty() && soundToggle && soundToggle->IsOn()) {
        PlayNextTrack();
    }
}

void SettingsScreen::HandleSoundToggle(bool isOn) {
    Store(AudioSystem::kSoundEnabledKey, isOn);
    ApplySound(isOn);
}

// Switches the sound of the whole audio system and then brings the music into line. Music already
// playing is left alone when the sound is on. Music that was stopped does not resume:
// PlayNextTrack moves on, so stopping at index 0 of three tracks and turning the sound on again
// plays index 1.
void SettingsScreen::ApplySound(bool on) {
    AudioSystem::Current().SetSoundEnabled(on);
    if (!musicSource) {
        return;
    }
    if (!on) {
        musicSource->Stop();
    } else if (!musicSource->IsPlaying() && !playlist.empty()) {
        PlayNextTrack();
    }
}

void SettingsScreen::HandleBobbingToggle(bool isOn) {
    Store(BobbingKey, isOn);
    if (FPSCamera* camera = FPSCamera::instance()) {
        camera->useBobbing = isOn;
    }
}

void SettingsScreen::HandleHideEffects(bool isH) {
    Store(HideEffectsKey, isH);
    ApplyHideEffects(isH);
}

void SettingsScreen::ApplyHideEffects(bool hidden) const {
    for (const Ref<GameObject>& object : objectsToDisable) {
        // Empty entries in the list are skipped.
        if (object) {
            object->SetActive(!hidden);
        }
    }
}

void SettingsScreen::HandleFOVInput(const std::string& t) {
    const std::optional<float> fov = ParseFieldOfView(t);
    if (!fov) {
        Log::Info(Tag, "'{}' is no field of view; it stays as it was", t);
        if (fovInput) {
            // The refused text is replaced by the stored value, so the field does not go on
            // showing something that is not in force.
            fovInput->SetText(fmt::format("{}", Settings::GetFloat(FovKey, DefaultFieldOfView)), false);
        }
        return;
    }
    Settings::SetFloat(FovKey, *fov);
    if (fovInput) {
        // Writes the clamped number back: after typing "200" the player sees 179, the value that
        // was stored and applied.
        fovInput->SetText(fmt::format("{}", *fov), false);
    }
    ApplyFieldOfView(*fov);
}

// Sets the value on every camera except the one the first-person camera is using in sniper mode,
// so that a change made while aiming leaves that camera's own field of view alone. Outside sniper
// mode scoped stays null, which matches no camera, and all of them are set.
void SettingsScreen::ApplyFieldOfView(float fov) {
    // The first-person camera drives its object's camera, or the main one.
    const FPSCamera* firstPerson = FPSCamera::instance();
    const Camera* scoped = nullptr;
    if (firstPerson != nullptr && firstPerson->isInSniperMode) {
        scoped = firstPerson->GetComponent<Camera>() != nullptr ? firstPerson->GetComponent<Camera>()
                                                                : Camera::Main();
    }
    for (Camera* camera : Camera::AllCameras()) {
        if (camera != scoped) {
            camera->fieldOfView = fov;
        }
    }
}

void SettingsScreen::HandleRainbowNick(bool isOn) {
    Store(RainbowKey, isOn);
    ApplyRainbow(isOn);
}

void SettingsScreen::ApplyRainbow(bool on) const {
    if (nameDisplay) {
        nameDisplay->color = on ? Color::White : Color::Black;
    }
}

void SettingsScreen::HandleFPSToggle(bool isOn) {
    Store(FpsKey, isOn);
    ApplyFpsCounter(isOn);
}

void SettingsScreen::ApplyFpsCounter(bool on) {
    if (FPSLogger* counter = FPSLogger::instance()) {
        counter->SetEnabled(on);
    }
}

void SettingsScreen::handleVibroChange() {
    if (const StorageController* storage = StorageController::instance(); storage != nullptr && vibroToggle) {
        // Stored as 1 or 0 because StartToggles compares the value with 1.
        storage->SetIsVibroAllowed(vibroToggle->IsOn() ? 1 : 0);
    }
}

void SettingsScreen::handlePlayerNameInput() {
    const StorageController* storage = StorageController::instance();
    if (!nameInput || storage == nullptr) {
        return;
    }
    // The same name rules as the main menu's name field: the name goes to the other players.
    const std::string name = MainMenuScreen::FitPlayerName(nameInput->GetText());
    // A name with nothing left after fitting is not stored, and the old one stays. An accepted
    // name goes to both the storage and the account name setting, which have to be kept the same.
    if (!name.empty()) {
        storage->SetPlayerName(name);
        Settings::SetString(AccountNameKey, name);
    }
    // Reads the name back from the storage, so the field shows the fitted name, or the old one
    // after a refusal.
    nameInput->SetText(storage->PlayerName(), false);
}

void SettingsScreen::PlayNextTrack() {
    if (playlist.empty() || !musicSource) {
        return;
    }
    // The index moves before playing, so it names the track being played. With three tracks, index
    // 2 becomes 3 % 3 = 0; the empty playlist was turned away above, as its size would be a zero
    // divisor.
    currentTrackIndex = (currentTrackIndex + 1) % static_cast<int>(playlist.size());
    musicSource->clip = playlist[static_cast<size_t>(currentTrackIndex)];
    musicSource->Play();
}

void SettingsScreen::MoveToPreviousScreen() {
    // The handlers only set values, and nothing else in this class flushes them, so it happens
    // here before the screen is left.
    Settings::Flush();
    BaseScreen::MoveToPreviousScreen();
}

} // namespace ruckus
