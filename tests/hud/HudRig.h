#pragma once

#include "match/OfflineMatch.h"
#include "platform/math/Vector2.h"
#include "platform/services/Application.h"
#include "shared/GameEnums.h"

#include <string>
#include <utility>
#include <vector>

namespace ruckus {

class CharacterMotor;
class GameInputController;
class GameObject;
class GameWindow;

namespace test {

/// An offline match on a floor with the game's HUD template over it and a local character that
/// walks (it has a character collider), on a touch device or a desktop. Touches, the mouse and
/// keys go in through the input layer, as the window feeds them.
class HudRig {
public:
    /// The interface speaks the language of `language` (the system language). With weapons
    /// (template names below Weapons/, in list order), the character carries a loadout of the
    /// game's weapon templates and a jetpack. The player takes team A at once, or with
    /// `joinAtOnce` false leaves it to the team panel.
    HudRig(GameMode mode, bool mobile, SystemLanguage language = SystemLanguage::English,
           const std::vector<std::string>& weapons = {}, bool joinAtOnce = true);
    /// Bodyguard templates for the catalogue, by name below Bodyguards/ with their JSON text,
    /// in catalogue order; the catalogue is made before the HUD starts.
    using Templates = std::vector<std::pair<std::string, std::string>>;
    HudRig(GameMode mode, const Templates& bodyguards);

    GameWindow& Window() const;
    GameInputController& Controls() const;
    CharacterMotor& Player() const;
    /// The HUD object at path below the HUD's root ("MainUI/PlayerControlsPanel/FireButton").
    GameObject& Find(const std::string& path) const;
    /// The screen centre of that object's rectangle.
    Vector2 CentreOf(const std::string& path) const;
    /// A main camera at the player's eye, looking the way he faces.
    GameObject& AddEyeCamera();

    void Frames(int count) { match.RunFrames(count); }
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);
    /// A finger that touches down, stays a frame and lifts.
    void Tap(int finger, Vector2 position);

    OfflineMatch match;

private:
    void Prepare(bool mobile, SystemLanguage language, const std::vector<std::string>& weapons);
    void AddHud(bool joinAtOnce);

    GameObject* hud = nullptr;
};

} // namespace test
} // namespace ruckus
