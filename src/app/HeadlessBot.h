#pragma once

#include "app/QuickPlay.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/math/RandomGenerator.h"
#include "platform/math/Vector3.h"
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
/// of its mode as quick play does, walks the map, aims at the nearest enemy it can see and shoots,
/// respawns after a death, and after its time leaves the match and sums up what happened.
///
/// It plays through the same paths as a player: the move input the joystick would write, the aim
/// point a camera would write, the fire and continue buttons' calls.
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
    void Think(CharacterMotor& me);
    /// Where to walk with no enemy in sight: towards the nearest enemy, or off a wall that holds
    /// the bot up.
    Vector3 Goal(const CharacterMotor& me);
    /// The nearest enemy; with `inSight`, the nearest within range that the bot can see.
    CharacterMotor* NearestEnemy(const CharacterMotor& me, bool inSight) const;
    bool IsEnemy(const CharacterMotor& me, const CharacterMotor& other) const;
    static bool CanSee(const CharacterMotor& me, const CharacterMotor& other);
    Vector3 NextWanderPoint(const CharacterMotor& me);
    static void Walk(CharacterMotor& me, bool forward);
    static void Aim(CharacterMotor& me, Vector3 point);
    void Shoot(CharacterMotor& me, bool shoot);
    void CountShots(const CharacterMotor& me);
    static void ReloadWhenLow(const CharacterMotor& me);
    void RespawnWhenDue(CharacterMotor& me);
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
    Vector3 wanderPoint;
    float nextWanderTime = 0.0f;
    Vector3 lastCheckedPosition;
    float nextProgressCheck = 0.0f;
    const BaseWeaponScript* countedWeapon = nullptr;
    int countedAmmo = 0;
    float deadSince = -1.0f;
    RandomGenerator random;
    /// Every other character's health as last seen, by view id.
    std::map<int, float> knownHealth;
    std::set<int> seenPlayers;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
