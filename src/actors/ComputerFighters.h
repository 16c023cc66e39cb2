#pragma once

#include "actors/FighterBrain.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shared/GameEnums.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class CharacterMotor;

/// Fills an offline match with computer fighters, so that a player alone finds a fight: real
/// characters from the catalogue's character templates with the mode's loadout, each driven by a
/// FighterBrain on this client. They are the room's characters, so the match controller, the
/// damage calls and the other clients treat them as players; their kills, assists and deaths are
/// counted here as the controller counts the local player's. In team modes they even out the teams.
///
/// Online, the room property "fighters" (a number of players, off when absent) has the master
/// client top the room up to that many players with fighters: one leaves whenever a person joins,
/// one comes when a person leaves, and a new master client takes the fighters over. A client that
/// makes the room with fighters asked for sets the property.
///
/// One sits in every map scene; it does nothing in a match that asks for no fighters.
class ComputerFighters : public ComponentBase<ComputerFighters> {
public:
    /// What the menu's offline entry or the command line asked of the next offline match.
    struct Request {
        /// None: the default for the mode.
        std::optional<int> count;
        FighterDifficulty difficulty = FighterDifficulty::Normal;
    };

    /// Fighters in an offline match of a fight mode when nothing else was asked.
    static constexpr int DefaultCount = 5;
    static constexpr int MaxCount = 15;
    /// Seconds between two fighters joining.
    static constexpr float JoinInterval = 0.25f;
    /// The room property that turns the online top-up on: how many players the room should hold.
    static constexpr std::string_view RoomKey = "fighters";
    /// Seconds between two looks at an online room's head count.
    static constexpr float BalanceInterval = 1.0f;

    static Request& Requested();
    /// The modes that are a fight between players: free-for-all, teams, battle royale, shotguns
    /// only and the grenade battle.
    static bool IsFightMode(GameMode mode);
    /// How many fighters an offline match of the mode gets: the request, or the default in fight modes.
    static int CountFor(GameMode mode);

    void Start() override;
    void OnDestroy() override;

    /// The fighters this client drives that are still in the match.
    std::vector<CharacterMotor*> Fighters() const;

private:
    void StartOffline(int count);
    void StartOnline();
    /// Master client: one fighter more or fewer towards the room property's head count, and the
    /// room's fighters without a brain here take one.
    void Balance();
    /// The head count the room property asks for; none while it asks for none.
    static std::optional<int> RoomTarget();
    static bool InMatch();
    void Adopt(CharacterMotor& character);
    Routine FillMatch(int count);
    void SpawnFighter(int index, GameMode mode, FighterDifficulty difficulty);
    /// The side with fewer characters; the local player's on a tie.
    static TeamID TeamForNext();
    static std::string CharacterFor(int index);
    static std::string NameFor(int index);
    /// The hat, eyes, smile and shoes of the fighter at index, from its character's wardrobe.
    static std::array<std::string, 4> OutfitFor(const std::string& resource, int index);
    void OnPlayerKilled(CharacterMotor& victim);
    void PauseAll(bool paused);

    std::vector<Ref<CharacterMotor>> fighters;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
