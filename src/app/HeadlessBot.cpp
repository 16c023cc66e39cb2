#include "app/HeadlessBot.h"

#include "character/CharacterMotor.h"
#include "economy/StorageController.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/NetClient.h"
#include "platform/net/Network.h"
#include "platform/physics/Physics.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace ruckus {

namespace {

/// Layers a line of sight passes through: characters, their hit boxes, vehicles, projectiles.
constexpr LayerMask kSightBlockers = LayerMask::All().Except(2).Except(8).Except(9).Except(10).Except(11);
constexpr float kEyeHeight = 1.6f;
constexpr float kChestHeight = 1.05f;
/// Enemies farther than this are not worth a shot.
constexpr float kSightRange = 60.0f;
/// The bot closes in on an enemy it sees until this near.
constexpr float kFightDistance = 8.0f;
constexpr float kWanderRadius = 15.0f;
constexpr float kWanderSeconds = 4.0f;
constexpr float kWanderReached = 1.0f;
/// A bot that moved less than this in a check period is held up by a wall and wanders off.
constexpr float kStuckDistance = 1.0f;
constexpr float kProgressSeconds = 2.0f;
/// Seconds a dead bot waits before it presses continue.
constexpr float kRespawnDelay = 3.0f;
/// Frames the leave is given to reach the server before the bot reports.
constexpr int kLeaveFrames = 30;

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

void HeadlessBot::Awake() {
    Object::DontDestroyOnLoad(GetGameObject());
}

void HeadlessBot::Start() {
    random.Seed(seed);
    QuickPlay& join = GetGameObject().AddComponent<QuickPlay>();
    join.mode = mode;
    join.map = map;
    join.team = team;
    quickPlay = Ref<QuickPlay>(join);
    subscriptions.push_back(GameController::PlayerMakeKill().Add([this] { ++summary.kills; }));
    subscriptions.push_back(GameController::OurPlayerKilled().Add([this] { ++summary.deaths; }));
    // A connection lost before the bot leaves is a failed run, whatever was counted so far.
    subscriptions.push_back(Network::Client().Disconnected.Add([this](const std::string& cause) {
        if (!leaving) {
            Finish("the connection to the room server was lost: " + cause);
        }
    }));
    // As a player would flip the automatic-fire switch: a held trigger keeps the gun firing.
    StorageController::SetAutoshootEnabled(true);
    StartRoutine(Play());
}

Routine HeadlessBot::Play() {
    co_await WaitUntil{[this] { return Done() || QuickPlay::InMatch() || !quickPlay->Failure().empty(); }};
    if (!quickPlay->Failure().empty()) {
        Finish(quickPlay->Failure());
        co_return;
    }
    if (!Done()) {
        StartCounting();
        co_await WaitUntil{[this] { return Done(); }};
    }
    if (finished) {
        co_return;
    }
    if (!inMatch) {
        Finish(fmt::format("no match joined in {} s", seconds));
        co_return;
    }
    Leave();
    co_await WaitFrames{kLeaveFrames};
    finished = true;
}

bool HeadlessBot::Done() const {
    return finished || Time::GameTime() >= seconds;
}

void HeadlessBot::StartCounting() {
    inMatch = true;
    matchStart = Time::GameTime();
    if (const auto* online = dynamic_cast<NetClient*>(&Network::Client())) {
        trafficAtStart = online->LinkTraffic();
    }
}

void HeadlessBot::Update() {
    CharacterMotor* me = GameController::LocalPlayer();
    if (!inMatch || Done() || me == nullptr) {
        return;
    }
    NoteOthers(*me);
    CountShots(*me);
    if (!me->IsAlive()) {
        Walk(*me, false);
        Shoot(*me, false);
        RespawnWhenDue(*me);
        return;
    }
    deadSince = -1.0f;
    Think(*me);
}

void HeadlessBot::Think(CharacterMotor& me) {
    const Vector3 position = me.GetTransform().Position();
    if (const CharacterMotor* enemy = NearestEnemy(me, true)) {
        const Vector3 target = enemy->GetTransform().Position() + Vector3{0.0f, kChestHeight, 0.0f};
        Aim(me, target);
        Walk(me, Vector3::Distance(position, target) > kFightDistance);
        Shoot(me, true);
        return;
    }
    Shoot(me, false);
    ReloadWhenLow(me);
    Aim(me, Goal(me));
    Walk(me, true);
}

void HeadlessBot::ReloadWhenLow(const CharacterMotor& me) {
    // Between fights, as the reload button would: a half-empty magazine is refilled.
    BaseWeaponScript* weapon = me.HeldWeapon();
    if (weapon != nullptr && !weapon->isReloading && weapon->ammo() >= 0 &&
        weapon->ammo() * 2 < weapon->MAX_AMMO) {
        weapon->Reload();
    }
}

void HeadlessBot::Aim(CharacterMotor& me, Vector3 point) {
    // What the camera would write for a player looking there: the facing and the guns' aim. The
    // shot leaves on the attack clip's event, before the camera's own late update.
    me.SetTargetAndLookPoint(point, CamMode::TPSnear);
    if (PlayerWeaponManager* loadout = me.GetComponent<PlayerWeaponManager>()) {
        loadout->bulletTargetPoint = point;
    }
}

Vector3 HeadlessBot::Goal(const CharacterMotor& me) {
    const Vector3 position = me.GetTransform().Position();
    const float now = Time::GameTime();
    if (now >= nextProgressCheck) {
        if (Vector3::Distance(position, lastCheckedPosition) < kStuckDistance) {
            wanderPoint = NextWanderPoint(me);
            nextWanderTime = now + kWanderSeconds;
        }
        lastCheckedPosition = position;
        nextProgressCheck = now + kProgressSeconds;
    }
    const bool wandering = now < nextWanderTime && Vector3::Distance(position, wanderPoint) >= kWanderReached;
    if (wandering) {
        return wanderPoint;
    }
    // Every client knows where everybody is, so the bot heads for a fight rather than wait for one.
    if (const CharacterMotor* enemy = NearestEnemy(me, false)) {
        return enemy->GetTransform().Position() + Vector3{0.0f, kChestHeight, 0.0f};
    }
    wanderPoint = NextWanderPoint(me);
    nextWanderTime = now + kWanderSeconds;
    return wanderPoint;
}

CharacterMotor* HeadlessBot::NearestEnemy(const CharacterMotor& me, bool inSight) const {
    CharacterMotor* nearest = nullptr;
    float nearestDistance = inSight ? kSightRange : std::numeric_limits<float>::max();
    for (const Ref<CharacterMotor>& entry : GameController::instance()->Players) {
        CharacterMotor* other = entry.Get();
        if (other == nullptr || !IsEnemy(me, *other)) {
            continue;
        }
        const float distance =
            Vector3::Distance(me.GetTransform().Position(), other->GetTransform().Position());
        // The line of sight costs a ray; only a nearer enemy is worth one.
        if (distance < nearestDistance && (!inSight || CanSee(me, *other))) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool HeadlessBot::IsEnemy(const CharacterMotor& me, const CharacterMotor& other) const {
    if (&other == &me || other.IsMine() || !other.IsAlive() || other.isInPauseMode) {
        return false;
    }
    return !QuickPlay::IsTeamMode(mode) || other.myTeam != me.myTeam;
}

bool HeadlessBot::CanSee(const CharacterMotor& me, const CharacterMotor& other) {
    const Vector3 eye = me.GetTransform().Position() + Vector3{0.0f, kEyeHeight, 0.0f};
    const Vector3 line = other.GetTransform().Position() + Vector3{0.0f, kChestHeight, 0.0f} - eye;
    for (const RaycastHit& hit : Physics::RaycastAll(eye, line.Normalized(), line.Magnitude(), kSightBlockers,
                                                     QueryTriggers::Ignore)) {
        // Characters hide nobody, whatever layer their capsules are on.
        const GameObject* object = hit.GetGameObject();
        if (object != nullptr && object->GetComponentInParent<CharacterMotor>() == nullptr) {
            return false;
        }
    }
    return true;
}

Vector3 HeadlessBot::NextWanderPoint(const CharacterMotor& me) {
    const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float distance = random.Range(kWanderRadius / 3.0f, kWanderRadius);
    return me.GetTransform().Position() +
           Vector3{std::sin(angle) * distance, 0.0f, std::cos(angle) * distance};
}

void HeadlessBot::Walk(CharacterMotor& me, bool forward) {
    // As the joystick does: full deflection straight ahead, towards the aim point.
    me.moveNormalDir = forward ? Vector2{0.0f, 1.0f} : Vector2::Zero;
}

void HeadlessBot::Shoot(CharacterMotor& me, bool shoot) {
    // A gun that is reloading, or a character still turning to the aim, refuses the press; the
    // bot presses again on a later frame, as a player holding the button would.
    if (shoot && !me.isNowShooting) {
        me.StartShoot(1.0f);
    } else if (!shoot && me.isNowShooting) {
        me.StopShooting();
    }
}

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

void HeadlessBot::RespawnWhenDue(CharacterMotor& me) {
    if (deadSince < 0.0f) {
        deadSince = Time::GameTime();
    }
    if (Time::GameTime() - deadSince >= kRespawnDelay) {
        deadSince = -1.0f;
        me.Respawn();
    }
}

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

void HeadlessBot::Leave() {
    leaving = true;
    SumUp();
    if (CharacterMotor* me = GameController::LocalPlayer()) {
        Shoot(*me, false);
        Walk(*me, false);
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
        summary.kbitUp = KilobitsPerSecond(traffic.bytesSent - trafficAtStart.bytesSent, elapsed);
        summary.kbitDown = KilobitsPerSecond(traffic.bytesReceived - trafficAtStart.bytesReceived, elapsed);
        summary.callsReceived = online->CallDelivery().received;
        summary.callsLost = online->CallDelivery().missing;
        summary.callsOutOfOrder = online->CallDelivery().outOfOrder;
    }
}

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
