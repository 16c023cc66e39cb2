#pragma once

#include "match/RoomsRig.h"
#include "shared/GameEnums.h"

#include <string>

namespace ruckus {

class GameConnectionScreen;
class GameObject;
class GameTypeSelectScreen;
class ScreenManager;
class BaseScreen;

namespace test {

/// Players at the menu and hosts that wait in the rooms they made, all real clients of a loopback
/// room server, stepped in turn. A player's client holds the game's own room browser and
/// create-game screen from the content folder, on a menu canvas with the screen manager, behind a
/// stand-in main menu, and a catalogue of the maps Dust and City.
class LobbyRig {
public:
    struct Player {
        RoomsRig::Client* client = nullptr;
        ScreenManager* screens = nullptr;
        BaseScreen* mainMenu = nullptr;
        GameConnectionScreen* browser = nullptr;
        GameTypeSelectScreen* create = nullptr;

        /// The object at path below the screen's root ("BottomBar/CreateGame").
        GameObject& In(const BaseScreen& screen, const std::string& path) const;
        /// Presses the button at path, as a tap does.
        void Tap(const BaseScreen& screen, const std::string& path) const;
        /// Types text into the input field at path and confirms it.
        void Type(const BaseScreen& screen, const std::string& path, const std::string& text) const;
        /// The text of the label at path.
        std::string TextOf(const BaseScreen& screen, const std::string& path) const;
        bool Shown(const BaseScreen& screen, const std::string& path) const;
        /// The rows the room browser shows now.
        int RowCount() const;
        /// The text of a label of the shown row of that room ("Face/Mode").
        std::string RowText(const std::string& roomName, const std::string& label) const;
        /// Taps the row of that room.
        void TapRow(const std::string& roomName) const;
    };

    LobbyRig();

    /// A player at the main menu.
    Player& AddPlayer(const std::string& name);
    /// Opens the room browser and steps until it lists what the server has.
    void OpenBrowser(Player& player);
    /// A client that makes the room and stays in it.
    RoomsRig::Client& AddHost(const std::string& name, const std::string& roomName, GameMode mode,
                              int maxPlayers, const std::string& password = {}, MapID map = MapID::Dust);
    /// A client that joins the named room and stays in it.
    RoomsRig::Client& AddGuest(const std::string& name, const std::string& roomName);
    /// Steps until done() holds; false when it still does not.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000) {
        return rig.StepUntil(done, maxSteps);
    }
    void Steps(int rounds);

    RoomsRig rig;

private:
    std::vector<std::unique_ptr<Player>> players;
};

} // namespace test
} // namespace ruckus
