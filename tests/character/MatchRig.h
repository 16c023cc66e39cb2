#pragma once

#include "RoomServer.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "platform/core/Engine.h"
#include "shared/GameEnums.h"

#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus::test {

/// A room server on a free loopback port and game clients that play real matches through it.
/// Each client is an engine of its own, with its own data folder, the rooms component and the
/// profile storage; all read one content folder with the character template "Rooster", which
/// carries two hats (Cap, TopHat), Sunglasses, a Moustache and Boots to wear and the sandbox
/// hands (an item pivot 3 m ahead). The map
/// "Dust" is built in code: a floor, an arena with respawn and team points, and the match
/// controller; with the player's screens also the game's own main camera and HUD. Everything is
/// stepped in turn on one thread.
class MatchRig {
public:
    /// What each client's map shows its player.
    enum class Screens { None, Played };

    struct Client {
        std::string name;
        std::unique_ptr<TempDir> data;
        std::unique_ptr<Engine> engine;
        MultiplayerController* rooms = nullptr;

        /// Runs fn with this client's engine current.
        void Do(const std::function<void()>& fn) const;
        RoomClient& Net() const;
        double Time() const;
        GameController* Controller() const;
        /// This client's own character, or none.
        CharacterMotor* Ours() const;
        /// This client's copy of the character with that view id, or none.
        CharacterMotor* Copy(int viewId) const;
        std::string SceneName() const;
    };

    explicit MatchRig(Screens screens = Screens::None);
    ~MatchRig();

    Client& AddClient(const std::string& name);
    /// Connects the client and joins a random room of the mode as quick play does (creating it
    /// when none fits), then joins the team; steps until its character exists.
    bool QuickPlay(Client& client, GameMode mode, TeamID team = TeamID::None);
    /// Steps until every client holds a copy of every client's character.
    bool UntilAllSeeAll();

    /// One round: the server, then one frame of every client.
    void Step();
    /// Steps until done() holds; false when it still does not after maxSteps rounds.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000);
    void StepSeconds(double seconds);
    const std::vector<std::unique_ptr<Client>>& Clients() const { return clients; }

    static constexpr float FrameTime = 1.0f / 60.0f;

    Screens screens;
    TempDir content;
    /// Runs in each client's engine after its map scene is built, to add to the map (walls, a
    /// navigation mesh, zombie spawn points); set before the clients join.
    std::function<void()> extendMap;
    RoomServer server;

private:
    std::vector<std::unique_ptr<Client>> clients;
};

} // namespace ruckus::test
