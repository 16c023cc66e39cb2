#pragma once

#include "platform/core/Ref.h"
#include "platform/math/RandomGenerator.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ruckus {

class CharacterMotor;
class GameObject;
class NavMesh;

/// How well a computer fighter plays: how soon it reacts, how far its first shots stray and how
/// fast it turns.
enum class FighterDifficulty : uint8_t { Easy = 0, Normal = 1, Hard = 2 };

/// "easy" and "hard" by name; anything else is normal.
FighterDifficulty FighterDifficultyFromName(std::string_view name);

/// The player in a computer-driven character: it hunts the nearest enemy over the navigation
/// mesh, aims with a human's reaction time, spread and turning speed, fires in bursts, reloads
/// behind cover, and respawns after a death. Enemies are the other side's characters (everyone
/// else's outside team modes) and the bots.
///
/// It plays through the same inputs as a person: the move input the joystick writes, the aim
/// point the camera writes, the fire, reload and continue buttons. It drives characters this
/// client owns; the headless players use it for their own character, the computer fighters for
/// theirs.
class FighterBrain {
public:
    struct Skill {
        /// Seconds from first seeing an enemy to the first shot.
        float reactionSeconds = 0.5f;
        /// The aim's stray, in degrees, when an enemy comes into sight, and once the aim settles.
        float firstSpreadDegrees = 9.0f;
        float steadySpreadDegrees = 3.5f;
        /// Seconds for the aim to settle.
        float settleSeconds = 1.5f;
        /// How fast the aim turns, degrees per second.
        float turnDegreesPerSecond = 300.0f;
    };
    static Skill SkillOf(FighterDifficulty difficulty);

    FighterBrain(GameMode mode, FighterDifficulty difficulty, uint32_t seed);

    /// One frame of play for the character.
    void Drive(CharacterMotor& me);
    /// Lets go of the move stick and the trigger.
    static void Release(CharacterMotor& me);

    /// The enemy it fights or hunts; none while there is none.
    GameObject* Target() const { return target.Get(); }
    /// Whether it saw its target this frame.
    bool SeesTarget() const { return seesTarget; }

    /// Seconds a dead fighter waits before it presses continue.
    static constexpr float RespawnDelay = 3.0f;
    /// Enemies farther than this are not worth a shot.
    static constexpr float SightRange = 60.0f;
    static constexpr float EyeHeight = 1.6f;
    /// Layers a line of sight passes through: characters, their hit boxes, vehicles, projectiles
    /// and trigger volumes.
    static constexpr LayerMask SightBlockers =
        LayerMask::All().Except(2).Except(8).Except(9).Except(10).Except(11);

private:
    enum class Plan : uint8_t { Hunt, Fight, Cover, Wander };

    /// An enemy as the brain sees it: where it stands and where to hit it.
    struct Enemy {
        GameObject* object = nullptr;
        Vector3 feet;
        Vector3 chest;
    };

    // Choosing (FighterBrain.cpp).
    void Think(CharacterMotor& me);
    void TakeCover(CharacterMotor& me, const Enemy& enemy);
    void ChooseTarget(const CharacterMotor& me, const std::vector<Enemy>& enemies);
    std::vector<Enemy> Enemies(const CharacterMotor& me) const;
    bool IsEnemy(const CharacterMotor& me, const CharacterMotor& other) const;
    static bool Find(const std::vector<Enemy>& enemies, const GameObject* object, Enemy& found);
    bool WantsCover(const CharacterMotor& me) const;
    void RespawnWhenDue(CharacterMotor& me);

    // Walking (FighterBrain.cpp).
    void WalkTowards(CharacterMotor& me, Vector3 goal);
    void Strafe(CharacterMotor& me, Vector3 enemy);
    /// The next corner of the way to goal; goal itself without a mesh, none without a way.
    std::optional<Vector3> NextCorner(const CharacterMotor& me, Vector3 goal);
    void Replan(const NavMesh& mesh, Vector3 from, Vector3 goal);
    /// A place near the fighter that a wall hides from the enemy; false when none is found.
    bool FindCover(const CharacterMotor& me, Vector3 enemyChest);
    void CheckProgress(CharacterMotor& me, bool wantsToMove);
    Vector3 WanderPoint(const CharacterMotor& me);
    /// The move input that walks the character along a world direction, in its own frame.
    static Vector2 StickFor(const CharacterMotor& me, Vector3 worldDirection);

    // Aiming and firing (FighterBrainAim.cpp).
    static bool CanSee(Vector3 eye, const Enemy& enemy);
    /// Whether the object is part of a character or a bot, which hide nobody.
    static bool IsBody(const GameObject* object);
    void AimAt(CharacterMotor& me, const Enemy& enemy);
    void LookAlong(CharacterMotor& me, Vector3 point);
    void TurnAim(CharacterMotor& me, Vector3 wanted);
    Vector3 Stray(Vector3 eye, const Enemy& enemy);
    void Fire(CharacterMotor& me, const Enemy& enemy);
    void HoldTrigger(CharacterMotor& me, bool hold);
    static void ReloadWhenLow(const CharacterMotor& me, bool fighting);
    static bool HoldsMelee(const CharacterMotor& me);
    static Vector3 Eye(const CharacterMotor& me);

    GameMode mode;
    Skill skill;
    RandomGenerator random;

    Plan plan = Plan::Wander;
    Ref<GameObject> target;
    bool seesTarget = false;
    float seenSince = -1.0f;

    std::vector<Vector3> path;
    size_t corner = 0;
    Vector3 pathGoal;
    float nextReplan = 0.0f;
    Vector3 coverPoint;
    float coverUntil = 0.0f;
    float nextCoverAllowed = 0.0f;
    Vector3 wanderPoint;
    float wanderUntil = 0.0f;
    Vector3 lastCheckedPosition;
    float nextProgressCheck = 0.0f;
    float strafeSign = 1.0f;
    float nextStrafeChange = 0.0f;

    /// Where the aim points from the eye, turning towards where it should.
    Vector3 aimDirection = Vector3::Forward;
    Vector3 strayOffset;
    Vector3 nextStray;
    float nextStrayTime = 0.0f;
    float triggerUntil = 0.0f;
    bool triggerHeld = false;
    float deadSince = -1.0f;
};

} // namespace ruckus
