#pragma once

#include "character/CloneBuffer.h"
#include "character/IDestroyable.h"
#include "character/IIShootableThrowable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetView.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class AudioSource;
class BaseWeaponScript;
class CharacterController;
class Collider;
class JetPack;
class Vehicle;
struct RpcInfo;

/// The root of every player character. Each client holds one per player: its own (mine, the
/// local player) and a clone for every other player. Only the owner's copy simulates movement and
/// changes the hit points; the others learn them through the owner's remote calls.
///
/// The movement step runs every frame on the owner while not paused: hunger, grounding and fall
/// damage, jumps and air strafing, gravity and the move of the character collider. Health,
/// damage, hunger, death, respawn and the match counters are in CharacterMotorHealth.cpp; pause
/// mode, pickups and the vehicle seat in CharacterMotorMatch.cpp; turning and the shadow plane in
/// CharacterMotorFacing.cpp; the remote calls in CharacterMotorNetwork.cpp.
///
/// Every move of the character by the game itself (a respawn, leaving pause, the battle-royale
/// drop, leaving a vehicle) goes through PlaceAt, which starts the fall measurement afresh, so
/// being put somewhere never counts as a fall.
class CharacterMotor : public ComponentBase<CharacterMotor>,
                       public IDestroyable,
                       public IIShootableThrowable,
                       public IStreamObserver {
public:
    /// The player's name, id, hit points and match counters.
    struct PlayerInfo {
        std::string name = "Player";
        std::string uid;
        float hitPoints = 0.0f;
        int max_hp = 70;
        int deathCount = 0;
        int killAssistsCount = 0;
        int score = 0;
        /// Picture used by the final tables.
        std::string playerIcon;
    };

    /// The character's own clips: the pickups' and the feet's.
    struct BonusSounds {
        std::shared_ptr<const AudioClip> lifeHeart;
        std::shared_ptr<const AudioClip> ammo;
        std::shared_ptr<const AudioClip> jump;
        std::shared_ptr<const AudioClip> grounded;
    };

    /// Raised whenever a character's score is set or added to.
    static Event<CharacterMotor&>& ScoreChanged();

    // ---- Movement tuning (units, seconds) ----

    /// Ground speed at full stick deflection; set on the template.
    float SpeedValue = 0.0f;
    float gravity = 20.0f;
    float jumpSpeed = 11.0f;
    /// The fastest fall: the vertical speed never goes below minus this.
    float MAX_NEGATIVE_SPEED_VALUE = 30.0f;
    /// Fall height above which landing hurts (3 hit points per unit fallen).
    float fallDamageThreshold = 8.0f;
    float airAcceleration = 15.0f;
    float maxAirSpeed = 0.8f;

    // ---- Movement state ----

    /// Move input in the character's own frame: x strafes right, y goes forward. The joystick
    /// writes it on the local player, the state stream on clones.
    Vector2 moveNormalDir;
    /// Scales moveNormalDir; SpeedValue once the start routine has finished.
    float currentSpeed = 0.0f;
    /// Up positive.
    float vertVelocity = 0.0f;
    /// Air-strafe velocity, world frame.
    Vector3 moveDirection;
    bool bhopActive = false;
    /// The highest height since the character last stood on the ground (the ground's height
    /// while standing).
    float lastYPos = 0.0f;
    bool wasGrounded = false;
    /// Seconds since the character last stood on the ground.
    float timeInAir = 0.0f;
    bool isJetFlying = false;
    float prevVelocityX = 0.0f;
    float prevVelocityY = 0.0f;
    /// Where the camera aims.
    Vector3 TargetAndLookPoint;
    bool isInRotatingState = false;
    bool isPaused = false;
    bool isInPauseMode = false;
    bool isClone = false;
    bool isNowShooting = false;
    float lastShootTime = 0.0f;

    // ---- Vehicle seat (the vehicles fill these through the seat calls) ----

    bool isInCar = false;
    /// -1 when not seated.
    int mySittingCarViewId = -1;
    /// The kind of vehicle the character sits in, while isInCar.
    VehicleType mySittingCarType = VehicleType::Car;
    /// The vehicle last offered for boarding (its sensor volume entered); kept after leaving it.
    Ref<Vehicle> myCar;

    // ---- References set on the template ----

    Ref<CharacterController> characterController;
    Ref<GameObject> shadowPlane;
    /// Bit mask of the layers the shadow plane is placed on.
    uint32_t shadowPlaneLayers = 0xFFFFFFFFu;
    /// Where grenades leave the hand; its forward is the throw direction.
    Ref<Transform> grenagePivot;
    /// Anchor of the floating name plate.
    Ref<Transform> hudPivot;
    /// Filled in by the jetpack below the character.
    Ref<JetPack> myJetPack;
    BonusSounds bonusSounds;
    /// Pickups and kill sounds.
    Ref<AudioSource> BonusAudioSource;
    /// Footsteps, the jump and the landing.
    Ref<AudioSource> footstepsAudio;
    /// The guard this player called, while it lives (CharacterMotorBodyguard.cpp).
    Ref<GameObject> MyBodyguard;

    // ---- Player, team and health ----

    TeamID myTeam = TeamID::None;
    /// Set by the computer on the owner's copy of a character it drives (a computer fighter): such
    /// a character reads no keys and shows nothing on this client's screen.
    bool isComputerFighter = false;
    PlayerInfo playerInfo;
    /// Kills in this match.
    int fragsCount = 0;
    /// Every attacker id that damaged the character since its last respawn, in order of first damage.
    std::vector<int> myDamagers;
    /// Attacker id of the most recent damage; 0 after a respawn.
    int lastDamagedMeViewId = 0;
    /// Attacker id that caused the death.
    int lastKillerId = 0;
    /// The kill effect shown for this character since its death (or the killing hit seen here);
    /// none until then, and again after the respawn.
    Ref<GameObject> killFXgo;

    float maxHunger = 100.0f;
    /// Seconds for a full hunger bar to empty.
    float hungerDurationToZeroSeconds = 120.0f;
    float starvationDamagePerSecond = 20.0f;
    float hungerTickIntervalSeconds = 1.0f;
    float currentHunger = 100.0f;
    float hungerTickTimer = 0.0f;

    // ---- Notifications ----

    Event<CharacterMotor&> PlayerCrashed;
    Event<CharacterMotor&> PlayerRespawned;
    /// On every copy as the character enters pause mode between matches, and as it leaves it.
    Event<CharacterMotor&> PauseEntered;
    Event<CharacterMotor&> PauseLeft;
    /// On the owner's client: its player's pause mode begins (true) or ends (false).
    static Event<bool>& LocalPauseModeChanged();
    /// On every copy as the character takes a vehicle's seat, and as it leaves it.
    Event<Vehicle&> PlayerSitCar;
    Event<Vehicle&> PlayerLeaveCar;
    /// On the local player's client: a free vehicle is offered for boarding (true), or the
    /// player walked out of its sensor volume (false).
    static Event<bool>& GetInCarOffered();
    /// On the local player's client: its player took a vehicle's seat (true) or left it.
    static Event<Vehicle&, bool>& LocalSeatChanged();
    /// On the owner when damage is applied, with the attacker's view id.
    Event<CharacterMotor&, int> DamagedBySomeone;
    /// A line for the chat on this character: the join line (true: for every client), the leave
    /// and kill lines (false: this client's chat only).
    Event<const std::string&, bool> ChatLinePosted;
    /// On the owner's client: its player's hit points or hunger changed, so the bars follow.
    static Event<const CharacterMotor&>& LocalHealthChanged();
    /// Whether hunger stands still in this scene (the default); the HUD's bars carry the switch.
    static bool InfiniteFood();
    static void SetInfiniteFood(bool infinite);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Brings template values within their rules (a maximum of at least 1 hit point, ...).
    void OnValidate();

    // ---- Movement ----

    /// The jump button: jumps at the first of ten frame checks (this frame and the next nine)
    /// that finds the character on the ground.
    void Jump();
    bool CanJump() const { return IsGrounded(); }
    /// The character collider's grounded flag as the last move left it.
    bool IsGrounded() const;
    /// A move of the character by the game (not by walking or falling): places it and starts the
    /// fall measurement afresh at the new height, so the descent that may follow is no fall.
    void PlaceAt(Vector3 position, Quaternion rotation);
    void PlaceAt(Vector3 position);
    /// 1 forward, 0 backward, 1 right, 0 left (in that order of precedence), 0.5 standing.
    float GetRunDir() const;

    // ---- Facing the aim point ----

    /// From the third-person camera; turns at once while moving or shooting, and in near mode.
    void SetTargetAndLookPoint(Vector3 point, CamMode camMode);
    /// Degrees between the character's yaw and the yaw towards the aim point, the short way.
    float HorizontalDeltaAngleToTarget() const;
    void SetGunTargetPoint(Vector3 point);
    /// Turns towards the aim point over frames (600°/s), then calls callback.
    void RotateToTargetPoint(std::function<void()> callback);
    void OnRunStart();
    void EnableShadow(bool enable);

    // ---- Pause mode, between a match's end and play-again ----

    /// Stops the character (at the arena's hidden point unless it sits in a vehicle).
    void EnterPauseMode();
    /// Back to the team's respawn point.
    void OutFromPauseMode();

    // ---- Health (IDestroyable) ----

    /// From body-part receivers.
    void ApplyDamage(float val, BodyPart bodyPart, int fromWhom);
    void ApplyDamage(float val, int fromWhom) override;
    void ApplyHeal(float val) override;
    void RestoreHunger(float amount);
    float HP() const { return playerInfo.hitPoints; }
    float Hunger() const { return currentHunger; }
    bool IsAlive() const { return playerInfo.hitPoints > 0.0f; }
    /// The character whose view id is lastKillerId, or none.
    CharacterMotor* LastKiller() const;
    bool IsThisIdKillerAssist(int damagerId) const;
    /// Back to life at a respawn point, on the local player.
    void Respawn();

    // ---- Match counters ----

    void AddScore(int n);
    void SetScore(int n);
    void HandleMakeKill();
    void HandleMakeKillAssist();
    void HandleMyDeath();
    void ResetFragsCount();
    void ResetOnPlayAgain();
    /// Adds experience to the player's statistics, on the owner.
    void AddExp(int exp);

    // ---- Vehicles (CharacterMotorVehicles.cpp) ----

    /// Boards the vehicle: as its owner at once, else once its owner has handed it over (the
    /// owner gives a free vehicle to the first who asks); a vehicle taken meanwhile, or not
    /// handed over within a few seconds, leaves the character on foot with a log line.
    void OnEnterCar(Vehicle& vehicle);
    /// Gets out of the vehicle, on every client.
    void OnLeaveCar(Vehicle& vehicle);
    /// On every client: the character takes the seat of the vehicle with that view id; a vehicle
    /// that does not exist here, or whose seat another character holds, leaves it on foot.
    void OnEnterCarRPC(int carViewId);
    void OnLeaveCarRPC(int carViewId);
    /// The vehicle the character sits in; none on foot.
    Vehicle* SittingCar() const;

    // ---- Weapons: shooting and grenade throws (CharacterMotorWeapons.cpp) ----

    /// The grenade kind (BulletType 2, 4 or 5) of the throw under way.
    uint8_t bufGrenadeType = 2;

    /// The weapon in the character's hand; none without a loadout or a weapon.
    BaseWeaponScript* HeldWeapon() const;
    /// The id of the gun in hand; empty without one.
    std::string HeldGunId() const;
    /// The weapon selection menu's choice: weapon weaponId of the loadout's list, within the
    /// mode's rules.
    void SelectWeapon(int weaponId);
    /// The next (+1) or previous (-1) weapon the selection menu offers (the mouse wheel).
    void SelectNextWeapon(int sign);
    /// The weapon of the menu's button at position (0 for the first), as the number keys choose.
    void SelectMenuWeapon(int position);
    /// The fire button, on the local player: starts the current weapon here and on the clones.
    void StartShoot(float holdStrength) override;
    void StopShooting() override;
    /// A shot decided here (rocket launcher), fired by every copy.
    void PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) override;
    void ThrowBulletForRPC(Vector3 pos, Vector3 rot, float strength) override;
    /// The attack animation's shoot event, on every copy: the current weapon fires one shot.
    void PushBullet();
    /// The attack animation's melee event: the current melee weapon strikes (on the owner).
    void ApplyMeleeAttack();
    /// A grenade button: a throw of grenade kind 2, 4 or 5.
    void ThrowGrenade(int kind);
    /// The throw animation lets the grenade go (the owner shares where), then ends.
    void ThrowGrenadeAnimEvent();
    void ThrowGrenadeAnimEnd();
    void OnCursorFindAim();
    void OnCursorLostAim();
    /// The current weapon's first-person camera pivot; none without one.
    Transform* FPSCameraPosition() const;
    void StartShootRPC(float strength);
    void StopShootingRPC();
    void PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart);
    void ThrowBulletRPC(Vector3 pos, Vector3 rot, float strength);
    void ThrowGrenadeRPC(uint8_t grenadeType);
    void ThrowGrenadeEvR(Vector3 pos, Vector3 dir, uint8_t grenadeType);

    // ---- Network identity ----

    /// The view id of the character on every client.
    int ViewId() const;
    /// Whether this client owns the character.
    bool IsMine() const;
    /// Whether this is the character the person at this client plays: owned here and not driven
    /// by the computer. Its health, ammunition and recoil show on this client's screen.
    bool IsLocalPlayer() const { return IsMine() && !isComputerFighter; }
    /// The character with this view id in the current engine, or none.
    static CharacterMotor* Find(int viewId);
    /// Sends the local player's state to the other clients, when a character starts here.
    void OnNewPlayerJoined();
    /// A player's name as it is shown and sent: control characters removed, a "<" that would
    /// open a markup tag replaced, white space trimmed, at most 13 characters; "Player" for none.
    static std::string CleanName(std::string_view name);

    // ---- Replication (CharacterMotorReplication.cpp) ----

    /// The last stream values received, on clones: position, yaw and top-body pitch (degrees).
    Vector3 recivedPlayerPos;
    float recivedPlayerRotY = 0.0f;
    float cloneSpineEules = 0.0f;

    /// The owner writes, in order, position, yaw, move input and top-body pitch; clones read them.
    void OnSerialize(NetStream& stream) override;
    /// The moment clones show: the network clock 0.2 s ago.
    static double myNetworkTime();
    /// Places a clone between the buffered samples around myNetworkTime; every frame, twice.
    void UpdateClonePosition();
    const CloneBuffer& BufferedPositions() const { return cloneBuffer; }
    /// The state a character that just started here has not seen: health, counters, seat, gun.
    void UpdStateOnNew(float newHP, int frags, int score, int myCurrentSittingCar, const std::string& gunId);

    // ---- Remote calls ----

    void DamageRPC(float dmg, int fromWhom);
    /// As received: an attacker id that names no view of the sender counts as no player (0).
    void DamageRPC(float dmg, int fromWhom, const RpcInfo& info);
    void UpdateHP(float newHP);
    void RespawnRPC();
    void SynsPropsR(int killsCount, int assistsCount, int deathsCount, int score);
    void WriteChatFragMsgR(int killerViewId, int targetViewId);
    void EnterPauseModeRPC();
    void OutFromPauseModeRPC();
    void OnStartJetFlyingRPC();
    void OnStopJetFlyingRPC();

    // ---- Bodyguard (CharacterMotorBodyguard.cpp) ----

    /// Calls the guard with that shop id: a networked spawn of its template 3 ahead and 2 to the
    /// left of the character, facing its way; the guard takes this character as its owner.
    void CallBodyguard(const std::string& guardId);
    /// Sends the guard away over the network.
    void DestroyCurrentBodyguard();

    // ---- Jetpack ----

    /// Starts the flight here and on the clones.
    void OnStartJetFlying();
    void OnStopJetFlying();

private:
    Routine StartSequence();
    Routine JumpRequest();
    Routine TurnToTarget(std::function<void()> callback);
    Routine RespawnSequence();

    // Movement step (CharacterMotorMovement.cpp).
    void Move();
    Vector3 KeyboardWishDirection() const;
    void GroundStep(bool jump, Vector3 wish);
    void AirStep(Vector3 wish);
    void StartTurningOnFirstInput();
    void VerticalSpeedStep(bool grounded);
    void MoveCollider();
    Vector3 Accelerate(Vector3 velocity, Vector3 wishDir, float wishSpeed, float accel) const;
    float Height() const;

    // Facing (CharacterMotorFacing.cpp).
    Quaternion YawTowardsTarget() const;
    void PlaceShadowPlane();

    // Health (CharacterMotorHealth.cpp).
    void AdvanceHunger();
    void HungerTick();
    void OnDie();
    void HealByReceiver(float val);
    /// Once per death, however often a killing hit or the death asks for it.
    void ShowKillEffect();
    void RefreshHealthWidgets() const;

    // Match (CharacterMotorMatch.cpp).
    /// In team fights, damage from a character of the own team.
    bool IsFriendlyFire(int fromWhom) const;
    /// A random respawn point, or one of the team's in the team modes.
    static Transform* RespawnPointFor(TeamID team);
    void PlaceAtArenaPoint(const Transform* point);
    // Pickups, on every copy (CharacterMotorPickups.cpp).
    void OnLifeTrigger(GameObject& pickup);
    void OnAmmoTrigger(GameObject& pickup);
    void OnLootGunTrigger(GameObject& pickup);
    void OnGrenadeTrigger(GameObject& pickup, BulletType kind);
    /// The pickup goes and its clip plays.
    void Collect(GameObject& pickup, const std::shared_ptr<const AudioClip>& clip);
    static void PlayOnce(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip);

    // Network (CharacterMotorNetwork.cpp).
    /// Name, team, player id and clothing from the instantiation data, on every copy.
    void ApplySkinClothing();
    /// On the owner: the player's stored nickname becomes its network nickname, and its join
    /// line goes out.
    void AnnounceJoin();
    /// The leave line, on this client only.
    void AnnounceLeave() const;
    void SendDamageRPC(float dmg, int fromWhom);
    void SendUpdateHP(float newHP);
    void SendRespawnRPC();
    void SendEnterPauseModeRPC();
    void SendOutFromPauseModeRPC();
    /// To the clones: the flight started (or stopped).
    void SendJetFlyingRPC(bool started);
    /// The counters to the other clients.
    void SynsProps();
    /// The kill line, from the victim's owner.
    void SendChatFragMsg();

    /// After a move by the game the landing that follows is no fall: the grounded flag left by
    /// the move before the placement is stale, so the pause lasts until a move of the collider
    /// and then until it stands on the ground.
    enum class FallMeasure { Measuring, PausedUntilMove, PausedUntilGround };
    FallMeasure fallMeasure = FallMeasure::Measuring;
    // Replication (CharacterMotorReplication.cpp).
    void ReadStateSample(NetStream& stream);
    /// The upper body's pitch in the world, as the state stream carries it.
    float SpinePitch() const;
    void TakeSeatOnJoin(int carViewId);
    // Vehicles (CharacterMotorVehicles.cpp).
    /// The vehicle whose sensor volume that is; none for any other collider.
    static Vehicle* SensedVehicle(const Collider& sensor);
    /// Offers the vehicle of a sensor volume the local player walked into; false for a collider
    /// that is no sensor.
    bool OfferVehicle(Collider& sensor);
    Routine BoardWhenHandedOver(Ref<Vehicle> vehicle);
    void SendEnterCarRPC(const Vehicle& vehicle);
    /// The owner's part of getting out: back on its feet 2 m above the vehicle, facing its way.
    void StepOutOf(Vehicle& vehicle);
    CloneBuffer cloneBuffer;

    /// The death has run for the current 0 hit points; however many calls bring 0, it runs once.
    bool dead = false;
};

} // namespace ruckus
