#pragma once

#include "RoomsRig.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ruckus::test {

/// What the map scene of each client of an online match holds besides the match controller and
/// the arena, and the room's size.
struct MapSetUp {
    /// The room's maximum players.
    int maxPlayers = 10;
    /// Runs in each client's map scene before its player joins (panels, windows).
    std::function<void()> addToMap;
    /// The name each client's profile gives its player, there before it connects (its client's
    /// name for missing entries).
    std::vector<std::string> profileNames;
    /// Each map gets a game window with five chat labels, so the characters' chat shows.
    bool withChat = false;
    /// Where the clients' templates come from; none when empty.
    std::filesystem::path contentDir;
};

/// Real clients of a room server in one room of the given mode, each in the map scene "Dust"
/// with a floor, the test arena, the match controller on its scene view and, once it has joined,
/// its local character. Characters are made in code the way the templates make them: view,
/// capsule, motor, damage receiver and chat. Everything is stepped in turn on one thread.
class OnlineMatch {
public:
    struct Player {
        RoomsRig::Client* client = nullptr;
        GameController* controller = nullptr;

        /// This client's own character.
        CharacterMotor& Local() const { return *controller->OurPlayer; }
        int LocalViewId() const;
        /// This client's copy of the character with that view id; null when it has none.
        CharacterMotor* CopyOf(int viewId) const;
        /// This client's copy of another player's character.
        CharacterMotor& CopyOf(const Player& owner) const;
    };

    /// The first player creates the room; the others join it. In team fights every player joins
    /// the team given for it (team A for missing entries); in the other modes without a team.
    OnlineMatch(GameMode mode, const std::vector<std::string>& names, const std::vector<TeamID>& teams = {},
                const MapSetUp& setUp = {});

    /// Steps until done() holds; false when it still does not after maxSteps rounds.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000) {
        return rig.StepUntil(done, maxSteps);
    }
    void Steps(int rounds);
    /// Runs fn with that player's engine current.
    void At(const Player& player, const std::function<void()>& fn) const { player.client->Do(fn); }

    RoomsRig rig;
    std::vector<Player> players;

private:
    void EnterMap(Player& player, GameMode mode, TeamID team, const MapSetUp& setUp);
    bool EveryoneSeesEveryone() const;
};

} // namespace ruckus::test
