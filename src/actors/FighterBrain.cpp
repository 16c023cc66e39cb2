/*
 * Plays one computer-driven character a frame at a time: Drive deals with pause and death, and
 * Think handles the rest. Think lists the enemies afresh, picks a target from them, and then
 * wanders, hides, fights or hunts, in that order of choice. These branches meet in WalkTowards,
 * Strafe and LookAlong, which write the stick and the aim of the character. Positions are read
 * anew each frame, while the target, the planned path, the cover point and several deadlines in
 * game time carry over between frames. Clearing the path is how the other steps force a new way to
 * be planned.
 */
#include "actors/FighterBrain.h"

#include "actors/BotController.h"
#include "actors/MapNavMesh.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "weapons/BaseWeaponScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ruckus {

namespace {

/// Where a character is hit best, above its feet; a bot is a little shorter.
constexpr float kChestHeight = 1.05f;
constexpr float kBotChestHeight = 1.0f;
/// The fighter closes in on an enemy it sees until this near; with a blade, to striking reach.
constexpr float kFightDistance = 9.0f;
constexpr float kMeleeDistance = 1.0f;
/// A way is planned again this often, or when its goal moved this far.
constexpr float kReplanSeconds = 0.75f;
constexpr float kReplanMove = 2.0f;
/// A corner of the way counts as passed this near.
constexpr float kCornerReached = 0.6f;
constexpr float kWanderRadius = 15.0f;
constexpr float kWanderSeconds = 4.0f;
/// A fighter that moved less than this in a check period is held up and tries another way.
constexpr float kStuckDistance = 1.0f;
constexpr float kProgressSeconds = 2.0f;
/// Hiding: where it looks for a place out of sight, and how long it stays.
constexpr float kCoverRadius = 12.0f;
constexpr int kCoverSamples = 10;
constexpr float kCoverSeconds = 4.0f;
// A share of max_hp: with 100 at most, a fighter wants cover below 35 and counts as fit again from
// 35.
constexpr float kLowHealthShare = 0.35f;
constexpr float kStrafeMinSeconds = 0.8f;
constexpr float kStrafeMaxSeconds = 2.0f;
/// A strafe is walked only where the mesh lets the fighter go this far sideways.
constexpr float kStrafeClearance = 1.5f;

// Distance over the ground, with height left out, so that a corner of the way counts as reached
// even when the mesh and the character's feet differ in height.
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

} // namespace

// The match is exact and in lower case: "Hard" gives Normal, as does an empty name.
FighterDifficulty FighterDifficultyFromName(std::string_view name) {
    if (name == "easy") {
        return FighterDifficulty::Easy;
    }
    return name == "hard" ? FighterDifficulty::Hard : FighterDifficulty::Normal;
}

// The values follow the field order of Skill: reaction, first spread, steady spread, settling
// time, turning speed. Normal leaves the switch and takes the defaults written in the struct, so
// reordering those fields changes Easy and Hard without an error. A half turn of the aim takes
// about 1.6 seconds on Easy (180 / 110) and under 0.4 on Hard (180 / 480).
FighterBrain::Skill FighterBrain::SkillOf(FighterDifficulty difficulty) {
    switch (difficulty) {
    case FighterDifficulty::Easy:
        return {1.3f, 24.0f, 11.0f, 4.0f, 110.0f};
    case FighterDifficulty::Hard:
        return {0.25f, 4.0f, 1.0f, 0.8f, 480.0f};
    case FighterDifficulty::Normal:
        break;
    }
    return {};
}

FighterBrain::FighterBrain(GameMode mode, FighterDifficulty difficulty, uint32_t seed)
    : mode(mode), skill(SkillOf(difficulty)) {
    random.Seed(seed);
}

// The order of the checks matters: a paused character is let go before its death is looked at, so
// the respawn is not pressed during a pause. Only a living, unpaused character owned here reaches
// Think.
void FighterBrain::Drive(CharacterMotor& me) {
    if (!me.IsMine()) {
        return;
    }
    if (me.isInPauseMode || me.isPaused) {
        Release(me);
        return;
    }
    if (!me.IsAlive()) {
        Release(me);
        // Release is static and cannot touch the brain's own state, so the burst is ended here;
        // otherwise it would carry over into the next life.
        triggerHeld = false;
        RespawnWhenDue(me);
        return;
    }
    deadSince = -1.0f;
    Think(me);
}

void FighterBrain::Release(CharacterMotor& me) {
    me.moveNormalDir = Vector2::Zero;
    if (me.isNowShooting) {
        me.StopShooting();
    }
}

// The first dead frame stamps the time and forgets the path and target, which belong to the place
// of death. Later frames only wait: dead at 20.0, it respawns on the first frame at or after 23.0.
// The stamp is cleared before the call, so a character that is still dead afterwards waits the
// full delay again.
void FighterBrain::RespawnWhenDue(CharacterMotor& me) {
    if (deadSince < 0.0f) {
        deadSince = Time::GameTime();
        path.clear();
        target.Reset();
        plan = Plan::Wander;
    }
    if (Time::GameTime() - deadSince >= RespawnDelay) {
        deadSince = -1.0f;
        me.Respawn();
    }
}

void FighterBrain::Think(CharacterMotor& me) {
    const float now = Time::GameTime();
    const std::vector<Enemy> enemies = Enemies(me);
    ChooseTarget(me, enemies);
    Enemy enemy;
    // The target is looked up in this frame's list, which gives its present position and drops one
    // that has died, paused or got into a car.
    if (!Find(enemies, target.Get(), enemy)) {
        plan = Plan::Wander;
        HoldTrigger(me, false);
        ReloadWhenLow(me, false);
        const Vector3 goal = WanderPoint(me);
        WalkTowards(me, goal);
        return;
    }
    // Keeps the moment the current target came into sight, and -1 while it is hidden. ChooseTarget
    // sets -1 for a new target in sight, so the clock starts over here. Fire and Stray measure
    // from it: seen at 10.0, a Normal fighter may shoot from 10.5, and one lost from view for a
    // frame must react anew.
    seenSince = seesTarget ? (seenSince < 0.0f ? now : seenSince) : -1.0f;
    // FindCover stands last because it casts rays and overwrites the cover point; the cheap tests
    // keep it from running on most frames.
    if (plan != Plan::Cover && seesTarget && WantsCover(me) && now >= nextCoverAllowed &&
        FindCover(me, enemy.chest)) {
        plan = Plan::Cover;
    }
    if (plan == Plan::Cover) {
        TakeCover(me, enemy);
        return;
    }
    if (seesTarget) {
        plan = Plan::Fight;
        AimAt(me, enemy);
        Fire(me, enemy);
        const float reach = HoldsMelee(me) ? kMeleeDistance : kFightDistance;
        // With a gun, an enemy 12 metres off is approached while firing, and one 8 metres off is
        // circled.
        if (Flat(me.GetTransform().Position(), enemy.feet) > reach) {
            WalkTowards(me, enemy.feet);
        } else {
            Strafe(me, enemy.feet);
        }
        return;
    }
    plan = Plan::Hunt;
    HoldTrigger(me, false);
    ReloadWhenLow(me, false);
    WalkTowards(me, enemy.feet);
}

void FighterBrain::TakeCover(CharacterMotor& me, const Enemy& enemy) {
    HoldTrigger(me, false);
    ReloadWhenLow(me, false);
    const float now = Time::GameTime();
    const BaseWeaponScript* weapon = me.HeldWeapon();
    const bool reloaded =
        weapon == nullptr || (!weapon->isReloading && weapon->ammo() * 2 >= weapon->MAX_AMMO);
    // Cover ends when its time is up, or sooner once the weapon is at least half full (15 of 30 is
    // enough) and health is back over the low share. The pause before the next cover keeps a
    // fighter that is still hurt from hiding again at once.
    if (now >= coverUntil || (reloaded && me.HP() >= me.playerInfo.max_hp * kLowHealthShare)) {
        plan = Plan::Hunt;
        nextCoverAllowed = now + kCoverSeconds;
        return;
    }
    if (Flat(me.GetTransform().Position(), coverPoint) > kCornerReached) {
        WalkTowards(me, coverPoint);
    } else {
        me.moveNormalDir = Vector2::Zero;
        // Hidden, it keeps an eye on where the enemy will come from.
        LookAlong(me, enemy.chest);
    }
}

// The entries hold plain pointers and positions of this moment, so the list serves one frame only;
// what must last is kept in target as a Ref. Bots are added in every mode without a look at teams.
std::vector<FighterBrain::Enemy> FighterBrain::Enemies(const CharacterMotor& me) const {
    std::vector<Enemy> enemies;
    if (const GameController* controller = GameController::instance()) {
        for (const Ref<CharacterMotor>& entry : controller->Players) {
            CharacterMotor* other = entry.Get();
            if (other != nullptr && IsEnemy(me, *other)) {
                const Vector3 feet = other->GetTransform().Position();
                enemies.push_back({&other->GetGameObject(), feet, feet + Vector3::Up * kChestHeight});
            }
        }
    }
    for (BotController* bot : BotController::All()) {
        if (bot->IsAlive()) {
            const Vector3 feet = bot->GetTransform().Position();
            enemies.push_back({&bot->GetGameObject(), feet, feet + Vector3::Up * kBotChestHeight});
        }
    }
    return enemies;
}

bool FighterBrain::IsEnemy(const CharacterMotor& me, const CharacterMotor& other) const {
    if (&other == &me || !other.IsAlive() || other.isInPauseMode || other.isInCar) {
        return false;
    }
    return !IsTeamMode(mode) || other.myTeam != me.myTeam;
}

// Leaves found untouched when it returns false. A null object never matches, which covers a brain
// without a target.
bool FighterBrain::Find(const std::vector<Enemy>& enemies, const GameObject* object, Enemy& found) {
    const auto match = std::find_if(enemies.begin(), enemies.end(),
                                    [object](const Enemy& enemy) { return enemy.object == object; });
    if (object == nullptr || match == enemies.end()) {
        return false;
    }
    found = *match;
    return true;
}

void FighterBrain::ChooseTarget(const CharacterMotor& me, const std::vector<Enemy>& enemies) {
    const Vector3 eye = Eye(me);
    const Vector3 position = me.GetTransform().Position();
    Enemy current;
    const bool hasCurrent = Find(enemies, target.Get(), current);
    // The enemy in sight is kept unless another in sight is much nearer: a person does not flick
    // between two targets every frame.
    float currentDistance = hasCurrent ? Vector3::Distance(position, current.feet) : 0.0f;
    const bool keepsCurrent = hasCurrent && currentDistance < SightRange && CanSee(eye, current);
    // Another enemy must be nearer than 60 percent of the present distance: with the target at 20
    // metres, one at 13 is ignored and one at 11 takes over. Without a target in sight, anything
    // within SightRange will do.
    float bestDistance = keepsCurrent ? currentDistance * 0.6f : SightRange;
    const Enemy* best = nullptr;
    for (const Enemy& enemy : enemies) {
        const float distance = Vector3::Distance(position, enemy.feet);
        // The line of sight costs a ray; only a nearer enemy is worth one.
        if (enemy.object != current.object && distance < bestDistance && CanSee(eye, enemy)) {
            best = &enemy;
            bestDistance = distance;
        }
    }
    if (best != nullptr) {
        target = Ref<GameObject>(best->object);
        seenSince = -1.0f;
        seesTarget = true;
        return;
    }
    seesTarget = keepsCurrent;
    // A target that went out of sight is still hunted as long as it is in the list; the nearest
    // enemy is chosen only when there is no target left.
    if (hasCurrent) {
        return;
    }
    // Everyone knows where everybody is, so a fighter with nobody in sight heads for a fight.
    const Enemy* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Enemy& enemy : enemies) {
        const float distance = Vector3::Distance(position, enemy.feet);
        if (distance < nearestDistance) {
            nearest = &enemy;
            nearestDistance = distance;
        }
    }
    // With no enemies at all this empties the target, and Think falls back to wandering.
    target = nearest != nullptr ? Ref<GameObject>(nearest->object) : Ref<GameObject>();
}

bool FighterBrain::WantsCover(const CharacterMotor& me) const {
    const BaseWeaponScript* weapon = me.HeldWeapon();
    const bool reloading = weapon != nullptr && weapon->isReloading;
    return reloading || me.HP() < me.playerInfo.max_hp * kLowHealthShare;
}

void FighterBrain::WalkTowards(CharacterMotor& me, Vector3 goal) {
    const std::optional<Vector3> next = NextCorner(me, goal);
    const Vector3 position = me.GetTransform().Position();
    if (!next) {
        // No way there: stand, and try again later.
        me.moveNormalDir = Vector2::Zero;
        CheckProgress(me, false);
        return;
    }
    // In a fight AimAt has already turned the aim to the enemy this frame; looking along the way
    // would pull it off again.
    if (plan != Plan::Fight) {
        LookAlong(me, *next + Vector3::Up * EyeHeight);
    }
    me.moveNormalDir = StickFor(me, *next - position);
    CheckProgress(me, true);
}

void FighterBrain::Strafe(CharacterMotor& me, Vector3 enemy) {
    const float now = Time::GameTime();
    const Vector3 position = me.GetTransform().Position();
    if (now >= nextStrafeChange) {
        strafeSign = random.Value() < 0.5f ? -1.0f : 1.0f;
        nextStrafeChange = now + random.Range(kStrafeMinSeconds, kStrafeMaxSeconds);
    }
    const Vector3 toEnemy = Vector3{enemy.x - position.x, 0.0f, enemy.z - position.z}.Normalized();
    Vector3 side = Vector3::Cross(Vector3::Up, toEnemy) * strafeSign;
    // When a wall or an edge is within the clearance, the sign itself is flipped, so the fighter
    // keeps to the other side on the following frames instead of turning back into the obstacle.
    if (const NavMesh* mesh = MapNavMesh::Current();
        mesh != nullptr && !mesh->IsStraightWalk(position, position + side * kStrafeClearance)) {
        strafeSign = -strafeSign;
        side = -side;
    }
    me.moveNormalDir = StickFor(me, side);
    // Circling covers little ground, so it is not judged as being stuck, but the call still moves
    // the checkpoint along for the next walk.
    CheckProgress(me, false);
}

std::optional<Vector3> FighterBrain::NextCorner(const CharacterMotor& me, Vector3 goal) {
    const NavMesh* mesh = MapNavMesh::Current();
    if (mesh == nullptr) {
        return goal;
    }
    const Vector3 position = me.GetTransform().Position();
    const float now = Time::GameTime();
    // An empty path is planned at once, whatever the timer says.
    if (path.empty() || now >= nextReplan || Flat(goal, pathGoal) > kReplanMove) {
        Replan(*mesh, position, goal);
    }
    while (corner < path.size() && Flat(position, path[corner]) < kCornerReached) {
        ++corner;
    }
    if (path.empty()) {
        return std::nullopt;
    }
    return corner < path.size() ? path[corner] : path.back();
}

void FighterBrain::Replan(const NavMesh& mesh, Vector3 from, Vector3 goal) {
    const NavPath found = mesh.FindPath(from, goal);
    path = found.status == NavPathStatus::Invalid ? std::vector<Vector3>{} : found.corners;
    // The first corner is taken as the starting point and skipped if there are more, so the
    // fighter does not turn back to it after each new plan.
    corner = path.size() > 1 ? 1 : 0;
    pathGoal = goal;
    nextReplan = Time::GameTime() + kReplanSeconds;
}

bool FighterBrain::FindCover(const CharacterMotor& me, Vector3 enemyChest) {
    const NavMesh* mesh = MapNavMesh::Current();
    if (mesh == nullptr) {
        return false;
    }
    const Vector3 position = me.GetTransform().Position();
    // Raises the chest point to eye level: 1.05 + 0.55 = 1.6 above a character's feet.
    const Vector3 enemyEye = enemyChest + Vector3::Up * (EyeHeight - kChestHeight);
    float bestDistance = std::numeric_limits<float>::max();
    bool found = false;
    for (int i = 0; i < kCoverSamples; ++i) {
        const std::optional<Vector3> place = mesh->RandomPointAround(position, kCoverRadius, random);
        // Only a place nearer than the best so far is worth a ray, so the nearest hidden sample
        // wins.
        if (!place || Vector3::Distance(*place, position) >= bestDistance) {
            continue;
        }
        // A place is cover when a wall stands between it and the enemy's eye, at chest height.
        RaycastHit hit;
        if (Physics::Linecast(enemyEye, *place + Vector3::Up * kChestHeight, hit, SightBlockers,
                              QueryTriggers::Ignore) &&
            !IsBody(hit.GetGameObject())) {
            coverPoint = *place;
            bestDistance = Vector3::Distance(*place, position);
            found = true;
        }
    }
    if (found) {
        coverUntil = Time::GameTime() + kCoverSeconds;
        // The old way led to the enemy; without this it could be followed until the next planned
        // replan if its goal lay close to the cover point.
        path.clear();
    }
    return found;
}

void FighterBrain::CheckProgress(CharacterMotor& me, bool wantsToMove) {
    const float now = Time::GameTime();
    if (now < nextProgressCheck) {
        return;
    }
    const Vector3 position = me.GetTransform().Position();
    if (wantsToMove && Vector3::Distance(position, lastCheckedPosition) < kStuckDistance) {
        // Held up by something the mesh does not know (a crate, another fighter): hop, and go
        // somewhere else for a while.
        me.Jump();
        path.clear();
        // The point under its feet and the expired time both make WanderPoint draw a new place.
        // Leaving the Cover plan also matters, as it is the one plan Think carries on from the
        // frame before.
        wanderPoint = position;
        wanderUntil = 0.0f;
        plan = Plan::Wander;
    }
    lastCheckedPosition = position;
    nextProgressCheck = now + kProgressSeconds;
}

Vector3 FighterBrain::WanderPoint(const CharacterMotor& me) {
    const Vector3 position = me.GetTransform().Position();
    const float now = Time::GameTime();
    if (now < wanderUntil && Flat(position, wanderPoint) > kCornerReached) {
        return wanderPoint;
    }
    std::optional<Vector3> next;
    if (const NavMesh* mesh = MapNavMesh::Current()) {
        next = mesh->RandomPointAround(position, kWanderRadius, random);
    }
    if (!next) {
        // Without a mesh or a point on it, a random direction and 5 to 15 metres at the same
        // height serve instead.
        const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const float distance = random.Range(kWanderRadius / 3.0f, kWanderRadius);
        next = position + Vector3{std::sin(angle) * distance, 0.0f, std::cos(angle) * distance};
    }
    wanderPoint = *next;
    wanderUntil = now + kWanderSeconds;
    return wanderPoint;
}

// Gives a full push or none: within about 0.1 metres of the goal (0.01 squared) the stick rests,
// which stops jitter on the spot. A goal straight ahead gives (0, 1), one directly to the right
// (1, 0).
Vector2 FighterBrain::StickFor(const CharacterMotor& me, Vector3 worldDirection) {
    worldDirection.y = 0.0f;
    if (worldDirection.SqrMagnitude() < 0.01f) {
        return Vector2::Zero;
    }
    // The stick is read in the character's own frame: y ahead, x to the right.
    const Vector3 local = me.GetTransform().InverseTransformDirection(worldDirection.Normalized());
    return Vector2{local.x, local.z}.Normalized();
}

} // namespace ruckus
