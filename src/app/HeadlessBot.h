#pragma once

#include "actors/FighterBrain.h"
#include "app/QuickPlay.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/net/NetClient.h"
#include "shared/GameEnums.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ruckus {

class BaseWeaponScript;
class CharacterMotor;

/// A simple player for headless clients, the project's load and soak tool: it joins a random room
/// of its mode as quick play does, plays its character with the computer fighters' brain (which
/// hunts, aims, shoots and respawns through the same inputs as a person), and after its time
/// leaves the match and sums up what happened.
class HeadlessBot : public ComponentBase<HeadlessBot> {
public:
    /// What the bot saw and did in its match.
    struct Summary {
        /// Other players whose characters appeared on this client.
        int playersSeen = 0;
        /// Rounds the gun in hand spent.
        int shots = 0;
        /// Drops of an enemy's health that this bot's character caused.
        int hits = 0;
        int kills = 0;
        int deaths = 0;
        int roundTripMs = 0;
        /// Link traffic per second of the match, datagram headers included.
        double kbitUp = 0;
        double kbitDown = 0;
        /// Remote calls of the other players that reached this client, and those that went
        /// missing or came out of order on the way.
        uint64_t callsReceived = 0;
        uint64_t callsLost = 0;
        uint64_t callsOutOfOrder = 0;
        /// Why the bot gave up before its time ran out; empty when it played to the end.
        std::string failure;

        /// The one line a headless player client prints.
        std::string Line() const;
    };

    GameMode mode = GameMode::PvPsandbox;
    /// The map of a room the bot creates; none: the catalogue's map for the mode.
    std::optional<MapID> map;
    /// The team to join in team modes; None: by the actor number, so bots split evenly.
    TeamID team = TeamID::None;
    /// Game seconds from the bot's start until it leaves.
    double seconds = 60;
    /// Seed of its wandering and of its choice of continue time.
    uint32_t seed = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// True once it has left the match (or given up).
    bool Finished() const { return finished; }
    const Summary& Result() const { return summary; }

private:
    Routine Play();
    /// Its time is up, or it gave up.
    bool Done() const;
    /// The match has begun for the summary's counts and traffic.
    void StartCounting();
    void CountShots(const CharacterMotor& me);
    void NoteOthers(const CharacterMotor& me);
    void Leave();
    /// The figures of the summary that are read when the match ends.
    void SumUp();
    void Finish(std::string failure);

    Ref<QuickPlay> quickPlay;
    Summary summary;
    bool finished = false;
    bool inMatch = false;
    /// The bot is on its way out: the connection may close now.
    bool leaving = false;
    double matchStart = 0;
    NetClient::Traffic trafficAtStart;
    const BaseWeaponScript* countedWeapon = nullptr;
    int countedAmmo = 0;
    /// Every other character's health as last seen, by view id.
    std::map<int, float> knownHealth;
    std::set<int> seenPlayers;
    std::optional<FighterBrain> brain;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
