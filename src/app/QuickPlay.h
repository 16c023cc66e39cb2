#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "shared/GameEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace ruckus {

/// Quick play from the command line, for players and headless bots alike: connects to the room
/// server, joins a random room of the mode (making one when none has room), and once the map's
/// match controller is up joins a team.
class QuickPlay : public ComponentBase<QuickPlay> {
public:
    GameMode mode = GameMode::PvPsandbox;
    /// The map of a room this client makes; none: the catalogue's map for the mode.
    std::optional<MapID> map;
    /// The team to join in team modes; None: by the actor number, so players split evenly.
    TeamID team = TeamID::None;

    static bool IsTeamMode(GameMode mode);

    void Awake() override;
    void Start() override;

    /// The local player's character is in the match.
    static bool InMatch();
    /// Why quick play failed; empty while it has not.
    const std::string& Failure() const { return failure; }

private:
    Routine Join();
    void Connect();
    void JoinTeam() const;

    std::string failure;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
