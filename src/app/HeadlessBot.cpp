/*
 * Runs one unattended player from joining a match to a one-line result. Two strands work side by
 * side: the Play routine steps through joining, playing and leaving, while Update counts what
 * happened and lets the brain drive the character on each frame of the match. They meet in a few
 * flags: inMatch opens the per-frame work, Done closes it, and finished tells the outside that the
 * summary can be read. Start has to come first, since it creates the brain and the QuickPlay
 * component that the others use.
 */
#include "app/HeadlessBot.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/NetClient.h"
#include "platform/net/Network.h"
#include "weapons/BaseWeaponScript.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

/// Frames the leave is given to reach the server before the bot reports.
constexpr int kLeaveFrames = 30;
/// Seconds a bot looks at the final table before it plays again, as a person reads it.
constexpr float kPlayAgainSeconds = 3.0f;

// Bytes to kilobits per second: 125,000 bytes in 10 s are 1,000,000 bits, so 100 kbit/s. A span of
// zero gives 0 instead of a division by zero.
double KilobitsPerSecond(uint64_t bytes, double seconds) {
    return seconds > 0 ? static_cast<double>(bytes) * 8.0 / 1000.0 / seconds : 0.0;
}

} // namespace

std::string HeadlessBot::Summary::Line() const {
    std::string line =
        fmt::format("bot summary: players seen {}, shots {}, hits {}, kills {}, deaths {}, "
                    "round trip {} ms, up {:.1f} kbit/s, down {:.1f} kbit/s, calls received {}, "
                    "lost {}, out of order {}",
                    playersSeen, shots, hits, kills, deaths, roundTripMs, kbitUp, kbitDown, callsReceived,
                    callsLost, callsOutOfOrder);
    if (!failure.empty()) {
        line += ", failed: " + failure;
    }
    return line;
}

// The bot's object has to outlive scene loads, because its routine, subscriptions and counts carry
// on from the menu into the match.
void HeadlessBot::Awake() {
    Object::DontDestroyOnLoad(GetGameObject());
}

void HeadlessBot::Start() {
    brain.emplace(mode, FighterDifficulty::Normal, seed);
    // QuickPlay reads mode, map and team in its Join routine, so they are filled in as soon as the
    // component is added.
    QuickPlay& join = GetGameObject().AddComponent<QuickPlay>();
    join.mode = mode;
    join.map = map;
    join.team = team;
    quickPlay = Ref<QuickPlay>(join);
    subscriptions.push_back(GameController::PlayerMakeKill().Add([this] { ++summary.kills; }));
    subscriptions.push_back(GameController::OurPlayerKilled().Add([this] { ++summary.deaths; }));
    subscriptions.push_back(GameController::MatchFinidhed().Add([this] {
        Invoke(
            "playAgain",
            [] {
                // The controller is looked up when the delay ends, not when the match finishes, as
                // it may be gone by then.
                if (GameController* controller = GameController::instance()) {
                    controller->OnClickPlayAgain();
                }
            },
            kPlayAgainSeconds);
    }));
    // A connection lost before the bot leaves is a failed run, whatever was counted so far.
    subscriptions.push_back(Network::Client().Disconnected.Add([this](const std::string& cause) {
        // Leave sets this flag before it goes to the main menu, so a disconnect that follows from
        // leaving is not counted as a failure.
        if (!leaving) {
            Finish("the connection to the room server was lost: " + cause);
        }
    }));
    // As a player would flip the automatic-fire switch: a held trigger keeps the gun firing.
    StorageController::SetAutoshootEnabled(true);
    StartRoutine(Play());
}

Routine HeadlessBot::Play() {
    // Three things end this wait: the time is up, the character is in the match, or quick play
    // failed. A failure is looked at first, so its reason reaches the summary.
    co_await WaitUntil{[this] { return Done() || QuickPlay::InMatch() || !quickPlay->Failure().empty(); }};
    if (!quickPlay->Failure().empty()) {
        Finish(quickPlay->Failure());
        co_return;
    }
    // When time ran out during the join, counting is skipped and inMatch stays false, which leads
    // to the "no match joined" failure below.
    if (!Done()) {
        StartCounting();
        co_await WaitUntil{[this] { return Done(); }};
    }
    // Finish has already summed up and logged in this case, for example after a lost connection,
    // so the normal way out is skipped.
    if (finished) {
        co_return;
    }
    if (!inMatch) {
        Finish(fmt::format("no match joined in {} s", seconds));
        co_return;
    }
    Leave();
    co_await WaitFrames{kLeaveFrames};
    // Set only after the wait, so whoever polls Finished() keeps the client running while the
    // leave goes out.
    finished = true;
}

bool HeadlessBot::Done() const {
    // Compares game time itself, so the time spent joining counts too: with seconds at 60 and a
    // match joined at 8, the bot plays for 52.
    return finished || Time::GameTime() >= seconds;
}

// Notes the clock and the link counters as a baseline, which SumUp subtracts. Without a NetClient
// there are no link figures and the baseline stays zero.
void HeadlessBot::StartCounting() {
    inMatch = true;
    matchStart = Time::GameTime();
    if (const auto* online = dynamic_cast<NetClient*>(&Network::Client())) {
        trafficAtStart = online->LinkTraffic();
    }
}

void HeadlessBot::Update() {
    CharacterMotor* me = GameController::LocalPlayer();
    // inMatch is set only by the routine that Start launches after creating the brain, so past
    // this check the brain exists.
    if (!inMatch || Done() || me == nullptr) {
        return;
    }
    NoteOthers(*me);
    CountShots(*me);
    brain->Drive(*me);
}

// Compares the round count with the last frame's: 30 down to 27 adds 3 shots, while a reload from
// 27 to 30 adds none and becomes the new base. A different gun is not compared with the old one's
// count.
void HeadlessBot::CountShots(const CharacterMotor& me) {
    // The gun in hand spends a round on every shot; a reload or a switch only refills.
    const BaseWeaponScript* weapon = me.HeldWeapon();
    const int ammo = weapon != nullptr ? weapon->ammo() : 0;
    if (weapon == countedWeapon && ammo < countedAmmo) {
        summary.shots += countedAmmo - ammo;
    }
    countedWeapon = weapon;
    countedAmmo = ammo;
}

// Compares each other character's health with the value of the frame before. A fall from 100 to 60
// is one hit if this bot was the last to damage that character; two shots landing between two
// frames also make one. The first sighting only records the health.
void HeadlessBot::NoteOthers(const CharacterMotor& me) {
    for (const Ref<CharacterMotor>& entry : GameController::instance()->Players) {
        const CharacterMotor* other = entry.Get();
        if (other == nullptr || other == &me || other->IsMine()) {
            continue;
        }
        const int viewId = other->ViewId();
        seenPlayers.insert(viewId);
        const auto known = knownHealth.find(viewId);
        if (known != knownHealth.end() && other->HP() < known->second &&
            other->lastDamagedMeViewId == me.ViewId()) {
            ++summary.hits;
        }
        knownHealth[viewId] = other->HP();
    }
}

// The order matters: the flag goes up before the connection can close, the figures are read while
// the match is still there, and the held inputs are released before the menu is asked for.
void HeadlessBot::Leave() {
    leaving = true;
    SumUp();
    if (CharacterMotor* me = GameController::LocalPlayer()) {
        FighterBrain::Release(*me);
    }
    if (GameController* controller = GameController::instance()) {
        controller->GoToMainMenu();
    }
    Log::Info("bot", "leaving the match after {:.0f} s", Time::GameTime() - matchStart);
}

void HeadlessBot::SumUp() {
    summary.playersSeen = static_cast<int>(seenPlayers.size());
    summary.roundTripMs = Network::Ping();
    if (const auto* online = dynamic_cast<NetClient*>(&Network::Client())) {
        const NetClient::Traffic traffic = online->LinkTraffic();
        const double elapsed = Time::GameTime() - matchStart;
        // The counters keep running totals, so the baseline from StartCounting is taken off. The
        // call counts below are used as they stand.
        summary.kbitUp = KilobitsPerSecond(traffic.bytesSent - trafficAtStart.bytesSent, elapsed);
        summary.kbitDown = KilobitsPerSecond(traffic.bytesReceived - trafficAtStart.bytesReceived, elapsed);
        summary.callsReceived = online->CallDelivery().received;
        summary.callsLost = online->CallDelivery().missing;
        summary.callsOutOfOrder = online->CallDelivery().outOfOrder;
    }
}

// The first reason wins, and later calls change nothing. Setting finished makes Done true, which
// ends the waits in Play and stops the work in Update.
void HeadlessBot::Finish(std::string failure) {
    if (finished) {
        return;
    }
    if (inMatch) {
        SumUp();
    }
    summary.failure = std::move(failure);
    Log::Error("bot", "{}", summary.failure);
    finished = true;
}

} // namespace ruckus
