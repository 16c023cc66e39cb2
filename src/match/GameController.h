#pragma once

#include "match/GameConfigData.h"
#include "match/PlayerConfigData.h"
#include "match/TeamsScores.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"
#include "shared/GameEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace ruckus {

class CharacterMotor;

/// Runs one match inside a map scene, for this client's own view of it: creates the local
/// character once the client is in the room and the network clock runs, keeps the list of the
/// characters in the scene, credits the local player with kills and assists, keeps and shares the
/// team scores, ends timed matches against the network clock, starts and finishes battle-royale
/// matches, and takes the player back to the menu. Duties of the master client are marked.
///
/// Every character calls OnPlayerConnected on its start, OnOtherPlayerDisconnected when it is
/// destroyed and OnPlayerKilled when it dies (on every client); CharacterMotor.AddScore calls
/// AddTeamScore on the scoring client.
class GameController : public ComponentBase<GameController> {
public:
    static constexpr int KillScoreReward = 10;
    static constexpr int KillAssistScoreReward = 3;
    static constexpr float globalScaleKoeff = 1.0f;

    /// What a death means for a character this client plays.
    enum class KillCredit { None, OwnDeath, Kill, Assist };

    /// The controller of the current map scene, or none.
    static GameController* instance();
    /// The local player's character in the current match; none outside one or before it spawns.
    static CharacterMotor* LocalPlayer();
    /// Kept for the whole run (levelDuration 220 s, the saved game to restore).
    static GameConfigData& gameConfigData();
    static PlayerConfigData& playerConfigData();
    /// True on Android and iPhone; set when a controller is created.
    static bool isMobile();

    // Notifications. Handlers get the character concerned where there is one.
    static Event<CharacterMotor&>& OurPlayerCreated();
    /// Before the character is added to Players.
    static Event<CharacterMotor&>& PlayerJoined();
    /// Before the character is removed from Players.
    static Event<CharacterMotor&>& PlayerDisconnected();
    static Event<CharacterMotor&>& PlayerKilled();
    static Event<>& OurPlayerKilled();
    static Event<>& PlayerMakeKill();
    static Event<>& PlayerMakeKillAssist();
    static Event<>& ContinueMatch();
    /// The winner's name; empty when nobody survived.
    static Event<const std::string&>& BattleRoyaleFinished();
    /// At the end of a timed match and of a battle-royale match. The game window shows the final
    /// table, the touch controls let go and the killer window closes.
    static Event<>& MatchFinidhed();
    /// The team scores arrived from the client that shared them.
    static Event<>& TeamScoresChanged();
    /// At the start of every match: the team panel decides by mode whether the player picks a
    /// team, is given one, or waits.
    static Event<>& TeamSelectionRequested();
    /// The player leaves for the main menu: the first-person camera lets go first.
    static Event<>& GoingToMainMenu();

    /// Every character that has reported its start, the local one included.
    std::vector<Ref<CharacterMotor>> Players;
    Ref<CharacterMotor> OurPlayer;
    /// Seconds left in the running timed match.
    double TimeUntilTheEndOfLevel = 0;
    CameraMode cameraMode = CameraMode::FPS;
    TeamsScores teamScores;
    /// True once the start time of the room's first match is known.
    bool isJoinedRoom = false;
    /// Network-clock seconds at the start of the room's first match.
    double gameStartTime = 0;
    int prevMatchIndex = -1;
    int matchIndex = -1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts the join routine, once per match scene however often it is called.
    void OnCompletlyConnected();
    /// Whether the join routine has started: a team was chosen, or the mode needs none.
    bool JoinStarted() const { return joinStarted; }
    /// A character (local or not) has started.
    void OnPlayerConnected(GameObject& player);
    void OnOtherPlayerDisconnected(CharacterMotor& player);
    /// A character died; runs on every client, each crediting only its own player.
    void OnPlayerKilled(CharacterMotor& player);
    /// What the death of victim means for own, a character this client plays: its own death, its
    /// kill, its assist, or nothing.
    static KillCredit CreditFor(const CharacterMotor& own, const CharacterMotor& victim);
    /// Counts the credit on own: a death, or a kill (10 score) or an assist (3 score).
    static void Credit(CharacterMotor& own, KillCredit credit);
    /// Team fights only: adds to the team's score and shares both scores.
    void AddTeamScore(int score, TeamID team);
    /// Master client only: both scores to 0, then shared.
    void ResetTeamScore();
    void OnClickPlayAgain();
    void GoToMainMenu();
    /// Master client only: tells every client to drop its character into the arena.
    void StartBattleRoyaleGame();
    void ToggleFunctionalDoor(const std::string& doorId);

    /// Players, then OurPlayer (so the local character is listed twice once it has started; an
    /// empty entry while there is none). Readers skip empty entries.
    std::vector<Ref<CharacterMotor>> AllPlayers() const;
    /// AllPlayers() without empty entries, entries without a network identity, and second entries
    /// of the same owner; characters of the room (computer fighters) are each listed once.
    std::vector<Ref<CharacterMotor>> AllPlayersNotDublicated() const;
    /// The living characters of AllPlayers(), each once.
    std::vector<const CharacterMotor*> LivingPlayers() const;
    /// -1 for no team.
    int GetTeamScore(TeamID team) const;
    bool IsTeamMate(TeamID team) const;
    /// The name-plate colour of a team.
    Color GetTeamColor(TeamID team) const;
    /// The colour of a team relative to the local player: mates in team A's colour.
    Color GetTemRelColor(TeamID team) const;

    // Remote calls.
    void SyncTeamScoreR(int teamAScore, int teamBscore);
    void ToggleFunctionalDoorRPC(const std::string& doorId);
    /// From the master client to a newcomer: the door stands open or closed.
    void SetFunctionalDoorRPC(const std::string& doorId, bool open);
    void StartBattleRoyaleR();
    void BattleRoyaleFinishedR(const std::string& winnerName);

private:
    // Match flow (GameController.cpp).
    Routine StartUp();
    Routine JoinRoutine();
    Routine WaitForStartTime();
    Routine MatchFinishedRoutine();
    Routine GoToMainMenuRoutine();
    /// Spawns the saved map's objects; how many of its records were left out (unreadable,
    /// unknown templates, beyond the map's limit).
    int RestoreSavedGame() const;
    void CheckMatchEndTime();
    void FinishTimedMatch();
    void OnMasterClientChanged();

    // Characters (GameControllerPlayers.cpp).
    void CreateOurPlayer();
    void RemoveOwnDuplicates();
    Transform* ChooseSpawnPoint(TeamID team) const;
    void CreditKill(CharacterMotor& victim);
    void CheckBattleRoyaleSurvivors();
    void DropIntoArena(CharacterMotor& character) const;

    // The room service (GameControllerNetwork.cpp).
    static bool IsOffline();
    static bool IsMasterClient();
    static double NetworkTime();
    /// The room's "starttime" text; empty when the room has none.
    static std::string RoomStartTime();
    static void WriteRoomStartTime();
    static GameObject* SpawnNetworked(const std::string& resource, Vector3 position, Quaternion rotation,
                                      std::vector<NetValue> data);
    static void DestroyNetworked(GameObject& object);
    static int LocalActorNumber();
    /// None for a character without a network identity.
    static std::optional<int> ViewIdOf(const CharacterMotor& character);
    /// The actor that owns the character's network identity; 0 for none.
    static int OwnerActorOf(const CharacterMotor& character);
    static bool IsMine(const CharacterMotor& character);
    void ShareTeamScores();
    void SendStartBattleRoyale();
    void SendBattleRoyaleFinished(const std::string& winnerName);
    void SendToggleFunctionalDoor(const std::string& doorId);
    void SendFunctionalDoorState(const std::string& doorId, bool open);
    void ShareDoorStates();

    Subscription masterClientChanged;
    Subscription ownershipRequested;
    bool joinStarted = false;
    int savedObjectsLeftOut = 0;
};

} // namespace ruckus
