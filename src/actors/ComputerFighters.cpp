/*
 * Fills a match with characters the computer plays. Offline, FillMatch spawns a fixed number one
 * after another once the player is in the match; online, Balance runs on a timer and lets the
 * master client add or remove one fighter at a time until people and fighters together reach the
 * number stored in the room. Both ways use SpawnFighter, which chooses team, place, character,
 * clothing and name, attaches a ComputerFighter and records the character in fighters. Kill
 * credits and pauses then go through that list.
 */
#include "actors/ComputerFighters.h"

#include "actors/ComputerFighter.h"
#include "character/CharacterMotor.h"
#include "character/PlayerClothingManager.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/content/Resources.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"

#include <algorithm>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "fighters";

const ComponentType<ComputerFighters> type{"ComputerFighters"};

struct ComputerFightersStatics {
    ComputerFighters::Request requested;
};

/// Modes whose teams start at their own team points.
bool StartsAtTeamPoints(GameMode mode) {
    return mode == GameMode::TeamFight || mode == GameMode::CaptureFlag;
}

TeamID PlayersTeam() {
    const MultiplayerController* rooms = MultiplayerController::instance();
    return rooms != nullptr ? rooms->playerSelectedTeamID : TeamID::None;
}

} // namespace

ComputerFighters::Request& ComputerFighters::Requested() {
    return EngineLocal<ComputerFightersStatics>().requested;
}

bool ComputerFighters::IsFightMode(GameMode mode) {
    switch (mode) {
    case GameMode::PvPsandbox:
    case GameMode::TeamFight:
    case GameMode::BattleRoyalePvP:
    case GameMode::BattleRoyaleTeams:
    case GameMode::ShotgunsOnly:
    case GameMode::BattleGrd:
        return true;
    default:
        return false;
    }
}

int ComputerFighters::CountFor(GameMode mode) {
    const Request& request = Requested();
    // A requested count wins in every mode, even when it is 0; without one, fight modes get
    // DefaultCount and the others none.
    const int count = request.count.value_or(IsFightMode(mode) ? DefaultCount : 0);
    return std::clamp(count, 0, MaxCount);
}

void ComputerFighters::Start() {
    subscriptions.push_back(
        GameController::PlayerKilled().Add([this](CharacterMotor& victim) { OnPlayerKilled(victim); }));
    subscriptions.push_back(GameController::MatchFinidhed().Add([this] { PauseAll(true); }));
    subscriptions.push_back(GameController::ContinueMatch().Add([this] { PauseAll(false); }));
    // Offline the count is settled here once; online it is worked out anew at each Balance,
    // because people come and go.
    if (Network::Client().IsOffline()) {
        StartOffline(CountFor(MultiplayerController::gameType()));
    } else {
        StartOnline();
    }
}

void ComputerFighters::StartOffline(int count) {
    if (count > 0) {
        StartRoutine(FillMatch(count));
    }
}

void ComputerFighters::StartOnline() {
    // The room's maker asked for fighters: the room should hold the player and them.
    RoomClient& client = Network::Client();
    const NetRoom* room = client.CurrentRoom();
    // Stores the fighters plus one for the player: 3 asked gives 4. Only the master writes, and
    // only while the room has no value, so a later master does not overwrite the first choice.
    if (const std::optional<int> asked = Requested().count;
        asked && client.IsMasterClient() && room != nullptr && !room->properties.contains(RoomKey)) {
        client.SetRoomProperties({{std::string(RoomKey), static_cast<int32_t>(*asked + 1)}});
    }
    InvokeRepeating(
        "Balance", [this] { Balance(); }, BalanceInterval, BalanceInterval);
}

std::optional<int> ComputerFighters::RoomTarget() {
    const NetRoom* room = Network::Client().CurrentRoom();
    if (room == nullptr) {
        return std::nullopt;
    }
    const auto found = room->properties.find(RoomKey);
    // A value of another type counts as none, and Balance then leaves the room alone.
    const auto* value = found != room->properties.end() ? std::get_if<int32_t>(&found->second) : nullptr;
    if (value == nullptr) {
        return std::nullopt;
    }
    // The upper limit is the player plus the largest number of fighters.
    return std::clamp(*value, 0, MaxCount + 1);
}

bool ComputerFighters::InMatch() {
    const GameController* controller = GameController::instance();
    return controller != nullptr && controller->isJoinedRoom && GameController::LocalPlayer() != nullptr;
}

void ComputerFighters::Balance() {
    RoomClient& client = Network::Client();
    const std::optional<int> target = RoomTarget();
    const NetRoom* room = client.CurrentRoom();
    // Other clients keep their timers running and stop here, so whichever becomes master takes
    // over at its next tick.
    if (!target || room == nullptr || !client.IsMasterClient() || !InMatch()) {
        return;
    }
    // The room's characters are the fighters; a new master takes over its old master's.
    for (const Ref<CharacterMotor>& entry : GameController::instance()->Players) {
        // Owner 0 means a room object, which is how SpawnFighter makes them, so a person's
        // character is not taken over; one that has a ComputerFighter is already driven here.
        if (entry && client.OwnerOf(entry->ViewId()) == 0 &&
            entry->GetComponent<ComputerFighter>() == nullptr) {
            Adopt(*entry);
        }
    }
    // With a target of 4, one person leaves 3 fighters and two people leave 2; five people would
    // give -1, which becomes 0.
    const int wanted = std::clamp(*target - room->PlayerCount(), 0, MaxCount);
    const std::vector<CharacterMotor*> playing = Fighters();
    const int count = static_cast<int>(playing.size());
    // One change per tick. With two fighters playing, the new one gets index 2, which selects its
    // character, clothing and name.
    if (count < wanted) {
        SpawnFighter(count, MultiplayerController::gameType(), Requested().difficulty);
    } else if (count > wanted) {
        // A person took a fighter's place.
        Network::Destroy(playing.back()->GetGameObject());
    }
}

// The old master's brain is not carried over: this client builds a new one with its own requested
// difficulty and a new seed.
void ComputerFighters::Adopt(CharacterMotor& character) {
    character.GetGameObject().AddComponent<ComputerFighter>().Configure(
        MultiplayerController::gameType(), Requested().difficulty,
        static_cast<uint32_t>(Random::Range(1, 1 << 30)));
    fighters.emplace_back(character);
}

void ComputerFighters::OnDestroy() {
    // The handlers capture this, so their subscriptions are given up with the component.
    subscriptions.clear();
}

Routine ComputerFighters::FillMatch(int count) {
    // The fighters come once the player stands in the match, as other players would.
    co_await WaitUntil{[] {
        const GameController* controller = GameController::instance();
        return controller != nullptr && controller->isJoinedRoom && GameController::LocalPlayer() != nullptr;
    }};
    // Read after the wait, so that it is the mode of the match the player has entered.
    const GameMode mode = MultiplayerController::gameType();
    const FighterDifficulty difficulty = Requested().difficulty;
    Log::Info(Tag, "{} computer fighters join the match", count);
    for (int index = 0; index < count; ++index) {
        SpawnFighter(index, mode, difficulty);
        co_await WaitSeconds{JoinInterval};
    }
}

void ComputerFighters::SpawnFighter(int index, GameMode mode, FighterDifficulty difficulty) {
    // Outside team modes there is no side to balance, so the fighter gets None.
    const TeamID team = IsTeamMode(mode) ? TeamForNext() : TeamID::None;
    const ArenaScript* arena = ArenaScript::instance();
    const Transform* point = arena == nullptr           ? nullptr
                             : StartsAtTeamPoints(mode) ? arena->GetTeamRespawnPoint(team)
                                                        : arena->GetRandomRespawnPoint();
    // Without an arena or a respawn point the fighter starts at the origin, unrotated.
    const Vector3 position = point != nullptr ? point->Position() : Vector3::Zero;
    const Quaternion rotation = point != nullptr ? point->Rotation() : Quaternion::Identity;
    const std::string resource = CharacterFor(index);
    // What a player's character carries to every client: name, team, clothing, no player id.
    std::vector<NetValue> data{NameFor(index), static_cast<int32_t>(team)};
    // An empty slot is sent as an empty string and not left out, so the player id keeps its place
    // as the seventh value.
    for (std::string& item : OutfitFor(resource, index)) {
        data.emplace_back(std::move(item));
    }
    data.emplace_back(std::string());
    GameObject* spawned = Network::InstantiateRoomObject(resource, position, rotation, 0, std::move(data));
    CharacterMotor* character = spawned != nullptr ? spawned->GetComponent<CharacterMotor>() : nullptr;
    // CharacterFor can return an empty name, and making the object can fail. The fighter is then
    // not recorded, so online the count stays short and Balance tries again at its next tick.
    if (character == nullptr) {
        Log::Error(Tag, "the computer fighter '{}' could not be made from '{}'", NameFor(index), resource);
        return;
    }
    // TeamForNext reads this when it places a later fighter.
    character->myTeam = team;
    // A seed drawn for each fighter keeps brains of the same mode and difficulty from being built
    // alike.
    spawned->AddComponent<ComputerFighter>().Configure(mode, difficulty,
                                                       static_cast<uint32_t>(Random::Range(1, 1 << 30)));
    fighters.emplace_back(character);
}

TeamID ComputerFighters::TeamForNext() {
    int teamA = 0;
    int teamB = 0;
    const auto count = [&](TeamID team) {
        teamA += team == TeamID::TeamA ? 1 : 0;
        teamB += team == TeamID::TeamB ? 1 : 0;
    };
    // The player counts by the side selected in MultiplayerController, not by the character's
    // myTeam; the loop below skips the local player so as not to count it twice.
    count(PlayersTeam());
    if (const GameController* controller = GameController::instance()) {
        for (const Ref<CharacterMotor>& entry : controller->AllPlayersNotDublicated()) {
            if (!entry->IsLocalPlayer()) {
                count(entry->myTeam);
            }
        }
    }
    // With the player alone on TeamA the count is 1 to 0 and the first fighter goes to TeamB; at 1
    // to 1 the next joins the player's side.
    if (teamA != teamB) {
        return teamA < teamB ? TeamID::TeamA : TeamID::TeamB;
    }
    // Even teams but one: the player's side takes the odd fighter.
    return PlayersTeam() == TeamID::TeamB ? TeamID::TeamB : TeamID::TeamA;
}

std::string ComputerFighters::CharacterFor(int index) {
    std::vector<std::string> characters;
    if (const DataModel* catalogue = DataModel::instance()) {
        for (const TemplateRef& entry : catalogue->Players) {
            // Entries without a ShopItem have no id to load by and are left out.
            if (const ShopItem* item = entry.GetComponent<ShopItem>()) {
                characters.push_back(item->id);
            }
        }
    }
    if (characters.empty()) {
        // Without a catalogue, the player's own character.
        const CharacterMotor* local = GameController::LocalPlayer();
        const NetView* view = local != nullptr ? local->GetComponent<NetView>() : nullptr;
        return view != nullptr ? view->ResourceName() : std::string();
    }
    // Wraps round the list: with 4 characters, index 5 takes the second.
    return characters[static_cast<size_t>(index) % characters.size()];
}

std::array<std::string, 4> ComputerFighters::OutfitFor(const std::string& resource, int index) {
    const GameObject* original = Resources::Load(resource);
    const auto* wardrobe = original != nullptr ? original->GetComponent<PlayerClothingManager>() : nullptr;
    // Four empty ids: the fighter wears nothing extra.
    if (wardrobe == nullptr) {
        return {};
    }
    // Each fighter its own look: a hat always, the other slots now and then.
    const auto pick = [index](const std::vector<ShopItem*>& items, int every) {
        // Dividing by every lets the fighters that do wear something walk through the items
        // without gaps: with every at 2, indexes 0, 2 and 4 take items 0, 1 and 2, while 1 and 3
        // get none.
        return items.empty() || index % every != 0
                   ? std::string()
                   : items[static_cast<size_t>(index / every) % items.size()]->id;
    };
    // Where the wardrobe has items, index 0 wears all four kinds, index 1 only a hat, and index 2
    // a hat, eyes and shoes.
    return {pick(wardrobe->AllHats(), 1), pick(wardrobe->AllEyes(), 2), pick(wardrobe->AllBeaks(), 3),
            pick(wardrobe->AllShoes(), 2)};
}

std::string ComputerFighters::NameFor(int index) {
    // The profile's random names, but never the player's own.
    const StorageController* storage = StorageController::instance();
    const std::string own = storage != nullptr ? storage->PlayerNickname() : std::string();
    std::vector<std::string> names;
    for (const std::string& name : storage != nullptr ? storage->RandomNamesEN : std::vector<std::string>{}) {
        if (name != own) {
            names.push_back(name);
        }
    }
    // The fallback also keeps the divisions below from dividing by zero.
    if (names.empty()) {
        names.emplace_back("KoKoKo");
    }
    const size_t round = static_cast<size_t>(index) / names.size();
    const std::string& name = names[static_cast<size_t>(index) % names.size()];
    // Names used up start again with a number: with 10 names, index 2 gets the third name as it is
    // and index 12 the same name followed by 2.
    return round == 0 ? name : name + " " + std::to_string(round + 1);
}

// The fighters list is only added to, so it can hold characters that are gone or that this client
// no longer owns. They are filtered out here at each call, and callers should use the pointers at
// once and not keep them.
std::vector<CharacterMotor*> ComputerFighters::Fighters() const {
    std::vector<CharacterMotor*> live;
    for (const Ref<CharacterMotor>& fighter : fighters) {
        if (fighter && fighter->IsMine()) {
            live.push_back(fighter.Get());
        }
    }
    return live;
}

void ComputerFighters::OnPlayerKilled(CharacterMotor& victim) {
    // As the match controller counts the local player's kills, assists and death on this client.
    for (CharacterMotor* fighter : Fighters()) {
        GameController::Credit(*fighter, GameController::CreditFor(*fighter, victim));
    }
}

void ComputerFighters::PauseAll(bool paused) {
    for (CharacterMotor* fighter : Fighters()) {
        if (paused) {
            fighter->EnterPauseMode();
        } else {
            fighter->OutFromPauseMode();
            // PauseAll(false) comes only from ContinueMatch, so leaving the pause goes together
            // with the reset for another match.
            fighter->ResetOnPlayAgain();
        }
    }
}

} // namespace ruckus
