/*
 * Handles the characters of a match and what follows from their arrival, death and departure. The
 * local character is spawned at a point chosen by mode and kept in OurPlayer, while every
 * character that reports its start is added to Players. A death runs through the survivors' check
 * and then the credit for the local player. Team scores and door changes go out as remote calls,
 * and the methods ending in R or RPC apply them on the receiving clients. The master client alone
 * decides the end of a battle royale and brings newcomers up to date.
 */
#include "match/GameController.h"

#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/core/Log.h"
#include "sandbox/FunctionalDoor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "match";
// Added to the height of the landing point: a point at height 2 starts the fall at 42.
constexpr float BattleRoyaleDropHeight = 40.0f;

GameMode Mode() {
    return MultiplayerController::gameType();
}

TeamID SelectedTeam() {
    const MultiplayerController* rooms = MultiplayerController::instance();
    return rooms != nullptr ? rooms->playerSelectedTeamID : TeamID::None;
}

// Adds in 64 bits and then clamps, so a score stops at the limit instead of overflowing. For
// example, 2147483647 + 10 gives 2147483657 in 64 bits and comes back as 2147483647.
int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The resource name of the selected character; the first character when the stored choice is
/// empty or names no character of the catalogue.
std::string SelectedCharacterResource() {
    const StorageController* storage = StorageController::instance();
    const std::string selected = storage != nullptr ? storage->SelectedPlayer() : std::string();
    const DataModel* catalogue = DataModel::instance();
    // Without a catalogue the stored choice can't be checked and is passed on as it is, even when
    // empty.
    if (catalogue == nullptr) {
        return selected;
    }
    const GameObject* character = catalogue->GetPlayerId(selected);
    if (character == nullptr) {
        character = catalogue->GetPlayerId("");
    }
    const ShopItem* item = character != nullptr ? character->GetComponent<ShopItem>() : nullptr;
    // The resource name is the id of the character's ShopItem; a character without that component
    // falls back on the stored choice.
    return item != nullptr ? item->id : selected;
}

/// What a new character carries to every client, in the order the character reads it.
std::vector<NetValue> InstantiationData(TeamID team) {
    // Without storage the character still gets a complete list, with \"Player\" as nickname and an
    // empty player id, so the positions of the entries don't shift.
    const StorageController* storage = StorageController::instance();
    return {storage != nullptr ? storage->PlayerNickname() : std::string("Player"),
            static_cast<int32_t>(team),
            StorageController::SelectedHat(),
            StorageController::SelectedEyes(),
            StorageController::SelectedSmile(),
            StorageController::SelectedShoes(),
            storage != nullptr ? storage->PlayerId() : std::string()};
}

} // namespace

void GameController::CreateOurPlayer() {
    // Must run before the spawn: it picks characters by owner, and the new one has the same owner
    // as those to be removed.
    RemoveOwnDuplicates();
    TeamID team = SelectedTeam();
    const GameMode mode = Mode();
    // These modes can start offline with no team picked. The choice is written back to the room
    // controller as well, so that later readers of the selected team, such as GetTeamColor, agree
    // with the team the character was spawned with.
    if (IsOffline() && team == TeamID::None &&
        (mode == GameMode::Sandbox || mode == GameMode::ShotgunsOnly || mode == GameMode::Survival)) {
        team = TeamID::TeamA;
        if (MultiplayerController* rooms = MultiplayerController::instance()) {
            rooms->playerSelectedTeamID = team;
        }
    }
    // With no point the character starts at the world origin, unrotated, and the match still goes
    // on.
    const Transform* point = ChooseSpawnPoint(team);
    const Vector3 position = point != nullptr ? point->Position() : Vector3::Zero;
    const Quaternion rotation = point != nullptr ? point->Rotation() : Quaternion::Identity;
    const std::string resource = SelectedCharacterResource();
    GameObject* spawned = SpawnNetworked(resource, position, rotation, InstantiationData(team));
    CharacterMotor* character = spawned != nullptr ? spawned->GetComponent<CharacterMotor>() : nullptr;
    if (character == nullptr) {
        Log::Error(
            Tag,
            "the spawn of the local character '{}' returned nothing: check the character template, its "
            "network identity, and that the client is in a room (the offline room included)",
            resource);
        // OurPlayer keeps its earlier value and no event is raised, so listeners never see a
        // failed spawn.
        return;
    }
    // Set before the event, so handlers of OurPlayerCreated already find the character through the
    // controller.
    OurPlayer = character;
    spawned->SetName("------OUR_PLAYER------");
    OurPlayerCreated().Raise(*character);
}

// Looks for leftovers by the owner's actor number and not through OurPlayer, so it also finds
// characters that OurPlayer doesn't point to.
void GameController::RemoveOwnDuplicates() {
    const int local = LocalActorNumber();
    for (const Ref<CharacterMotor>& entry : Players) {
        if (!entry || OwnerActorOf(*entry) != local) {
            continue;
        }
        Log::Error(Tag, "SIT!!!");
        if (IsMine(*entry)) {
            DestroyNetworked(entry->GetGameObject());
        }
    }
}

Transform* GameController::ChooseSpawnPoint(TeamID team) const {
    const ArenaScript* arena = ArenaScript::instance();
    if (arena == nullptr) {
        Log::Error(Tag, "the map has no arena: the character starts at the origin");
        return nullptr;
    }
    Transform* lobby = nullptr;
    switch (Mode()) {
    case GameMode::TeamFight:
    case GameMode::CaptureFlag:
        return arena->GetTeamRespawnPoint(team);
    case GameMode::BattleRoyalePvP:
        lobby = arena->GetBattleRoyalePvPLobbyPoint();
        break;
    case GameMode::BattleRoyaleTeams:
        lobby = arena->GetBattleRoyaleTeamsLobbyPoint(team);
        break;
    default:
        return arena->GetRandomRespawnPoint();
    }
    // A map without a lobby point for the mode falls back on a random respawn point. The team
    // modes above return their point unchecked, so a null there reaches the caller, which must
    // handle it.
    return lobby != nullptr ? lobby : arena->GetRandomRespawnPoint();
}

void GameController::OnPlayerConnected(GameObject& player) {
    CharacterMotor* character = player.GetComponent<CharacterMotor>();
    if (character == nullptr) {
        Log::Error(Tag, "'{}' reported its start but is no character", player.Name());
        return;
    }
    PlayerJoined().Raise(*character);
    Players.emplace_back(character);
    // Only a character from another client triggers this; the master client's own doors already
    // hold the states it would send.
    if (IsMasterClient() && !GameController::IsMine(*character)) {
        ShareDoorStates();
    }
    if (OurPlayer) {
        OurPlayer->OnNewPlayerJoined();
    }
    // The scores go out after any character's start, the master client's own included. They are
    // totals, so clients that already have them lose nothing.
    if (IsMasterClient()) {
        ShareTeamScores();
    }
}

void GameController::OnOtherPlayerDisconnected(CharacterMotor& player) {
    PlayerDisconnected().Raise(player);
    // Compares by address and drops empty entries on the way, which clears out characters that
    // vanished without reporting.
    std::erase_if(Players,
                  [&player](const Ref<CharacterMotor>& entry) { return !entry || entry.Get() == &player; });
}

void GameController::OnPlayerKilled(CharacterMotor& player) {
    PlayerKilled().Raise(player);
    // The victim must already count as not alive here. Otherwise LivingPlayers still includes it,
    // and the death that leaves one survivor doesn't end the match.
    CheckBattleRoyaleSurvivors();
    if (OurPlayer) {
        CreditKill(player);
    }
}

void GameController::CreditKill(CharacterMotor& victim) {
    // OurPlayer must be set; OnPlayerKilled checks it before calling.
    CharacterMotor& our = *OurPlayer;
    const KillCredit credit = CreditFor(our, victim);
    switch (credit) {
    case KillCredit::OwnDeath:
        OurPlayerKilled().Raise();
        break;
    case KillCredit::Kill:
        Log::Info(Tag, "PlayerMakeKill");
        PlayerMakeKill().Raise();
        break;
    case KillCredit::Assist:
        Log::Info(Tag, "OnPlayerMakeKillAssist");
        PlayerMakeKillAssist().Raise();
        break;
    case KillCredit::None:
        // None covers both a death that doesn't concern the local player and a local character
        // that can't be matched to any killer. Only the second is worth a warning.
        if (!ViewIdOf(our)) {
            Log::Warning(Tag, "the local character has no network identity: no kill is credited");
        }
        break;
    }
    // Comes after the events, so their handlers still see the character's score as it was before
    // this death.
    Credit(our, credit);
}

GameController::KillCredit GameController::CreditFor(const CharacterMotor& own,
                                                     const CharacterMotor& victim) {
    const std::optional<int> ownId = ViewIdOf(own);
    // The address settles it even for a character without an identity. The test on ownId is needed
    // because two empty ids compare equal, which would turn another character's death into one's
    // own. Checking this first also makes a self-inflicted death a death and not a kill.
    if (&victim == &own || (ownId && ViewIdOf(victim) == ownId)) {
        return KillCredit::OwnDeath;
    }
    if (!ownId) {
        return KillCredit::None;
    }
    // The killer is checked before the assistants, so one death pays 10 or 3 but never both. With
    // own id 1001, a victim whose lastKillerId is 1001 gives Kill; with 2001 there and 1001 among
    // the assistants, it gives Assist.
    if (victim.lastKillerId == *ownId) {
        return KillCredit::Kill;
    }
    return victim.IsThisIdKillerAssist(*ownId) ? KillCredit::Assist : KillCredit::None;
}

// Works on the character passed in and not on OurPlayer, so it serves any character this client
// plays.
void GameController::Credit(CharacterMotor& own, KillCredit credit) {
    switch (credit) {
    case KillCredit::OwnDeath:
        own.HandleMyDeath();
        break;
    case KillCredit::Kill:
        own.AddScore(KillScoreReward);
        own.HandleMakeKill();
        break;
    case KillCredit::Assist:
        own.AddScore(KillAssistScoreReward);
        own.HandleMakeKillAssist();
        break;
    case KillCredit::None:
        break;
    }
}

void GameController::CheckBattleRoyaleSurvivors() {
    // One client decides, so the others don't each announce a winner from their own view of who is
    // alive.
    if (Mode() != GameMode::BattleRoyalePvP || !IsMasterClient()) {
        return;
    }
    // Relies on each character being counted once: a lone local survivor stands in both Players
    // and OurPlayer and would otherwise count as two, and the match would not end.
    const std::vector<const CharacterMotor*> alive = LivingPlayers();
    if (alive.size() > 1) {
        return;
    }
    SendBattleRoyaleFinished(alive.empty() ? std::string() : alive.front()->playerInfo.name);
}

void GameController::StartBattleRoyaleGame() {
    if (IsMasterClient()) {
        SendStartBattleRoyale();
    }
}

void GameController::StartBattleRoyaleR() {
    Log::Info(Tag, "StartBattleRoyaleR");
    // Each client moves just its own character, so the call has to reach all of them for everybody
    // to drop.
    if (OurPlayer) {
        DropIntoArena(*OurPlayer);
    }
}

void GameController::DropIntoArena(CharacterMotor& character) const {
    const ArenaScript* arena = ArenaScript::instance();
    if (arena == nullptr) {
        Log::Error(Tag, "the map has no arena to drop into");
        return;
    }
    // Teams land together at their own point; in the other modes each character gets a random one.
    const Transform* point = Mode() == GameMode::BattleRoyaleTeams
                                 ? arena->GetTeamRespawnPoint(character.myTeam)
                                 : arena->GetRandomRespawnPoint();
    // With no point the character stays where it is.
    if (point != nullptr) {
        character.PlaceAt(point->Position() + Vector3::Up * BattleRoyaleDropHeight);
    }
}

void GameController::BattleRoyaleFinishedR(const std::string& winnerName) {
    MatchFinidhed().Raise();
    // The character is paused and reset between the two events: handlers of MatchFinidhed run
    // before that, handlers of BattleRoyaleFinished after it.
    if (OurPlayer) {
        OurPlayer->EnterPauseMode();
        OurPlayer->ResetOnPlayAgain();
    }
    BattleRoyaleFinished().Raise(winnerName);
}

// Returns a copy, so a caller can loop over it while characters join or leave Players.
std::vector<Ref<CharacterMotor>> GameController::AllPlayers() const {
    std::vector<Ref<CharacterMotor>> all = Players;
    all.push_back(OurPlayer);
    return all;
}

std::vector<const CharacterMotor*> GameController::LivingPlayers() const {
    // The local character is listed twice; each character counts once.
    std::vector<const CharacterMotor*> alive;
    for (const Ref<CharacterMotor>& entry : AllPlayers()) {
        const CharacterMotor* character = entry.Get();
        if (character != nullptr && character->IsAlive() &&
            std::find(alive.begin(), alive.end(), character) == alive.end()) {
            alive.push_back(character);
        }
    }
    // These are plain pointers that don't notice a character's destruction, so use the list at
    // once and don't store it.
    return alive;
}

std::vector<Ref<CharacterMotor>> GameController::AllPlayersNotDublicated() const {
    std::vector<Ref<CharacterMotor>> result;
    // A player's characters count once by its actor number; each of the room's by its view id,
    // kept apart from the actors by its sign.
    std::vector<int> listed;
    for (const Ref<CharacterMotor>& entry : AllPlayers()) {
        const std::optional<int> viewId = entry ? ViewIdOf(*entry) : std::nullopt;
        if (!viewId) {
            continue;
        }
        const int owner = OwnerActorOf(*entry);
        // Actor 7 gets key 7, while a room character with view id 7 has owner 0 and gets key -7,
        // so the two don't hide each other.
        const int key = owner != 0 ? owner : -*viewId;
        if (std::find(listed.begin(), listed.end(), key) != listed.end()) {
            continue;
        }
        listed.push_back(key);
        // The first entry of an owner wins, and Players comes before OurPlayer, so a local
        // character that has started is taken from Players.
        result.push_back(entry);
    }
    return result;
}

void GameController::AddTeamScore(int score, TeamID team) {
    if (Mode() != GameMode::TeamFight) {
        return;
    }
    if (team == TeamID::TeamB) {
        teamScores.TeamBScore = SaturatingAdd(teamScores.TeamBScore, score);
    } else if (team == TeamID::TeamA) {
        teamScores.TeamAScore = SaturatingAdd(teamScores.TeamAScore, score);
    }
    // Runs for TeamID::None too: nothing is added, but the current totals are sent again.
    ShareTeamScores();
}

void GameController::ResetTeamScore() {
    if (!IsMasterClient()) {
        return;
    }
    teamScores = {};
    ShareTeamScores();
}

void GameController::SyncTeamScoreR(int teamAScore, int teamBscore) {
    // Replaces the scores instead of adding to them, and lifts negative values to 0: -5 and 12
    // become 0 and 12.
    teamScores = {std::max(teamAScore, 0), std::max(teamBscore, 0)};
    TeamScoresChanged().Raise();
}

int GameController::GetTeamScore(TeamID team) const {
    switch (team) {
    case TeamID::TeamA:
        return teamScores.TeamAScore;
    case TeamID::TeamB:
        return teamScores.TeamBScore;
    // There is no default label, so a value outside the enum also ends at -1.
    case TeamID::None:
        break;
    }
    return -1;
}

bool GameController::IsTeamMate(TeamID team) const {
    // Two characters without a team are not mates, although their team values are equal.
    return OurPlayer && team != TeamID::None && team == OurPlayer->myTeam;
}

Color GameController::GetTeamColor(TeamID team) const {
    const GameMode mode = Mode();
    const DataModel* catalogue = DataModel::instance();
    if (mode == GameMode::Sandbox || mode == GameMode::ShotgunsOnly || mode == GameMode::Survival ||
        catalogue == nullptr) {
        return Color::White;
    }
    // Goes by the team selected in the room controller, not by the local character, so it works
    // before the spawn. Team A's colour means \"my team\": a player who selected TeamB sees TeamB
    // in teamA_Color and TeamA in teamB_Color.
    return team != TeamID::None && team == SelectedTeam() ? catalogue->teamA_Color : catalogue->teamB_Color;
}

Color GameController::GetTemRelColor(TeamID team) const {
    const DataModel* catalogue = DataModel::instance();
    if (catalogue == nullptr) {
        return Color::White;
    }
    // Goes by the local character's own team, so until that character exists every team gets team
    // B's colour. Unlike GetTeamColor, it doesn't turn white in the modes without teams.
    return IsTeamMate(team) ? catalogue->teamA_Color : catalogue->teamB_Color;
}

void GameController::ToggleFunctionalDoor(const std::string& doorId) {
    // An empty id names no door, so no call is sent for it.
    if (!doorId.empty()) {
        SendToggleFunctionalDoor(doorId);
    }
}

void GameController::ToggleFunctionalDoorRPC(const std::string& doorId) {
    // The id is looked up in the receiver's own map; an unknown one is logged and changes nothing.
    if (FunctionalDoor* door = FunctionalDoor::FindById(doorId)) {
        door->Toggle();
    } else {
        Log::Info(Tag, "no functional door '{}' in this map", doorId);
    }
}

void GameController::SetFunctionalDoorRPC(const std::string& doorId, bool open) {
    if (FunctionalDoor* door = FunctionalDoor::FindById(doorId)) {
        door->SetOpen(open);
    }
}

void GameController::ShareDoorStates() {
    // A newcomer's doors start closed; the master client tells it which stand open.
    for (const FunctionalDoor* door : FunctionalDoor::allDoors()) {
        // Closed doors cost no call: with 5 doors of which 2 are open, 2 calls go out.
        if (door->isOpen) {
            SendFunctionalDoorState(door->doorId, true);
        }
    }
}

} // namespace ruckus
