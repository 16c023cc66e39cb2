#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class AudioClip;
class AudioSource;
class Button;
class InputField;
class Text;
class Toggle;

/// The settings screen of the main menu: sound and music, view bobbing, hidden effects, the field
/// of view, the rainbow name, the frame-rate counter, vibration and the player's name. It shows
/// the stored settings when it starts and stores each change at once (every control is optional).
class SettingsScreen : public ComponentBase<SettingsScreen, BaseScreen> {
public:
    static constexpr float MinFieldOfView = 1.0f;
    static constexpr float MaxFieldOfView = 179.0f;

    Ref<Toggle> soundToggle;
    Ref<Toggle> bobbingToggle;
    Ref<Toggle> hideEffectsToggle;
    Ref<Toggle> rainbowToggle;
    Ref<Toggle> fpsToggle;
    Ref<Toggle> vibroToggle;
    Ref<InputField> nameInput;
    Ref<InputField> fovInput;
    /// The name as the menu shows it: white while the rainbow name is on, black otherwise.
    Ref<Text> nameDisplay;
    /// Hidden while the effects are hidden.
    std::vector<Ref<GameObject>> objectsToDisable;
    Ref<AudioSource> musicSource;
    std::vector<std::shared_ptr<const AudioClip>> playlist;
    Ref<Button> nextTrackButton;
    int currentTrackIndex = 0;

    void Start() override;
    void Update() override;

    void HandleSoundToggle(bool isOn);
    void HandleBobbingToggle(bool isOn);
    void HandleHideEffects(bool isH);
    /// The typed field of view, clamped to MinFieldOfView…MaxFieldOfView; a text that is no
    /// number changes nothing.
    void HandleFOVInput(const std::string& t);
    void HandleRainbowNick(bool isOn);
    void HandleFPSToggle(bool isOn);
    void handleVibroChange();
    void handlePlayerNameInput();
    /// The next track of the playlist, wrapping round.
    void PlayNextTrack();
    /// Flushes the settings and goes back a screen.
    void MoveToPreviousScreen() override;

    /// The field of view that a typed text asks for; none when it is no number.
    static std::optional<float> ParseFieldOfView(std::string_view typed);

private:
    void StartSound();
    void StartToggles();
    void StartInputs();
    void ApplySound(bool on);
    void ApplyHideEffects(bool hidden) const;
    static void ApplyFieldOfView(float fov);
    void ApplyRainbow(bool on) const;
    static void ApplyFpsCounter(bool on);
    bool MusicPlays() const;

    std::vector<Subscription> listeners;
};

} // namespace ruckus
