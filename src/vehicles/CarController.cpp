/*
 * Runs a car differently on its owner's client and on the others. The owner turns driver input
 * into vehicle physics in FixedUpdate and streams pose, steering and speed; the others hand each
 * received sample to the smoother and the wheel assist. EnablePhysics is the one switch between
 * simulated and parked, reached from sitting, leaving, ownership changes and a park timer. Seat
 * and gun actions go out as calls to the room, and the receiving halves change the state. Awake
 * has to come before the start routine, because it finds the components and builds the box that
 * EnablePhysics toggles.
 */
#include "vehicles/CarController.h"

#include "character/CharacterMotor.h"
#include "character/DamageReciver2.h"
#include "match/ViewCall.h"
#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Transform.h"
#include "platform/net/NetStream.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRoot.h"
#include "platform/physics/VehicleWheel.h"
#include "vehicles/CarCloneAssist.h"
#include "vehicles/CarControllerType.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const RecordType<CarInfo> carInfoType{
    "CarInfo",
    {Field("id", &CarInfo::id), Field("name", &CarInfo::name), Field("maxSpeed", &CarInfo::maxSpeed),
     Field("power", &CarInfo::power), Field("playerName", &CarInfo::playerName),
     Field("wheelWidth", &CarInfo::wheelWidth), Field("wheelType", &CarInfo::wheelType)}};

// The quoted names are separate from the members they bind, so renaming a member does not rename
// its field. The spelling "diastance" is such a key and has to stay in step with the content that
// uses it.
const RecordType<CarCamParams> camParamsType{
    "CarCamParams",
    {Field("height", &CarCamParams::height), Field("diastance", &CarCamParams::diastance),
     Field("angle", &CarCamParams::angle), Field("speedDistanceK", &CarCamParams::speedDistanceK)}};

const ComponentType<CarController> type{"CarController", CarControllerFields<CarController>()};

/// The shots of the mounted gun come from the client of the car's driver, who may not own the
/// car yet on every client.
const bool registered =
    RpcRegistry::Add("StartShootRPC", &CarController::StartShootRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("StopShootRPC", &CarController::StopShootRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("PushBulletRPC", &CarController::PushBulletRPC, RpcTarget::All, RpcSenders::AnyMember);

} // namespace

// Without a vehicle root both speed getters report 0, so such a car counts as standing still in
// the parking check and is never over its limit.
float CarController::CurrentSpeed() const {
    return vp ? vp->Speed() : 0.0f;
}

float CarController::CurrentSpeedSqr() const {
    return vp ? vp->SqrSpeed() : 0.0f;
}

void CarController::Awake() {
    Vehicle::Awake();
    // A reference that is already set is kept; the lookup on the car's own object only fills the
    // gaps.
    if (!vp) {
        vp = Ref<VehicleRoot>(GetComponent<VehicleRoot>());
    }
    if (!bodyCollider) {
        bodyCollider = Ref<BoxCollider>(GetComponent<BoxCollider>());
    }
    if (!carCloneAssist) {
        carCloneAssist = Ref<CarCloneAssist>(GetComponent<CarCloneAssist>());
    }
    // Needs bodyCollider, so it comes after the lookups above.
    BuildUnderCollider();
    if (BaseWeaponScript* gun = gunController.Get()) {
        // The car shares the gun's shots. They are the car's while nobody drives it and its
        // driver's while somebody does (OnPlayerSitMeRPC), so a kill counts for the driver and a
        // team mate is spared.
        gun->shootRPCDelegate = Ref<IShootable>(this);
        gun->parentNetworkView = Ref<NetView>(GetComponent<NetView>());
    }
}

// Adds the box that carries the car while its wheels are off. It is centred at wheel height and
// two tyre radii tall, so its bottom lies one radius below the wheel centres, where the tyres
// would touch the ground. With a radius of 0.4 and a body 2 wide and 4 long, the box is 0.68 wide,
// 0.8 tall and 2.4 long.
void CarController::BuildUnderCollider() {
    const BoxCollider* body = bodyCollider.Get();
    if (body == nullptr) {
        Log::Warning("vehicles", "'{}' has no box collider of its own; it gets no under-collider", Name());
        return;
    }
    VehicleWheel* firstFront = nullptr;
    if (!FrontWheelPivots.empty() && FrontWheelPivots.front()) {
        firstFront = FrontWheelPivots.front()->GetGameObject().GetComponentInChildren<VehicleWheel>();
    }
    const float radius = firstFront != nullptr ? firstFront->TireRadius() : 0.4f;
    // The pivot's height is taken in the car's own space, as a collider's centre is. Without a
    // pivot the radius serves as the height, which puts the bottom of the box level with the car's
    // origin.
    const float height = wheelPivot ? GetTransform().InverseTransformPoint(wheelPivot->Position()).y : radius;
    BoxCollider& under = GetGameObject().AddComponent<BoxCollider>();
    under.SetCenter({0.0f, height, 0.0f});
    under.SetSize({0.34f * body->Size().x, 2.0f * radius, 0.6f * body->Size().z});
    underCollider = Ref<BoxCollider>(&under);
}

Routine CarController::StartSequence() {
    _hp = maxHP;
    isClone = !IsMine();
    // Recording the ownership here keeps the first Update from mistaking the starting state for a
    // transfer.
    wasMine = IsMine();
    EnablePhysics(IsMine());
    if (IsMine()) {
        // EnablePhysics has just scheduled parking after ParkSeconds; this call replaces that
        // timer with the shorter first one, so it has to come second.
        ScheduleDisablePhysics(FirstParkSeconds);
    }
    co_return;
}

// Detects ownership changes by comparing with the previous frame, so OnOwnerTransfer runs once per
// change and not on every frame.
void CarController::Update() {
    const bool mine = IsMine();
    if (wasMine && !mine) {
        OnOwnerTransfer(true);
    } else if (!wasMine && mine) {
        OnOwnerTransfer(false);
    }
    wasMine = mine;
    isClone = !mine;
}

void CarController::FixedUpdate() {
    if (IsMine()) {
        Drive();
    }
    LimitSpeed();
}

// Copies the input fields to the vehicle root on each physics step. A wrecked or empty car gets no
// throttle or brake and a partial handbrake instead, whatever the fields still hold; the root's
// steering is left at its last value.
void CarController::Drive() {
    VehicleRoot* root = vp.Get();
    if (root == nullptr) {
        return;
    }
    if (Alive() && isBusyByPlayer) {
        root->SetAccel(accel);
        root->SetBrake(brake);
        root->SetSteer(steer);
        root->SetHandbrake(ebrake);
    } else {
        root->SetAccel(0.0f);
        root->SetBrake(0.0f);
        root->SetHandbrake(ParkedHandbrake);
    }
}

// Shortens the velocity to the top speed and keeps its direction: at 25 m/s with a limit of 20,
// the car goes on the same way at 20. A kinematic body is skipped, because it follows the stream
// and not its own velocity.
void CarController::LimitSpeed() {
    Rigidbody* body = vp ? vp->Body() : nullptr;
    if (body == nullptr || body->IsKinematic() || CurrentSpeedSqr() <= carInfo.MaxSpeedSqr()) {
        return;
    }
    body->SetVelocity(body->Velocity().Normalized() * carInfo.maxSpeed);
}

// Only the owner judges a contact, so one collision does not deal damage from several clients. If
// the contact has slowed the car to 1 m/s but the relative speed was 3 m/s, the larger square, 9,
// is compared with the threshold of 4, and the hit counts.
void CarController::OnCollisionEnter(const Collision& collision) {
    // The speed before the step that made the contact: the contact itself has slowed the car.
    const float sqrSpeed = std::max(CurrentSpeedSqr(), collision.relativeVelocity.SqrMagnitude());
    if (!IsMine() || collision.collider == nullptr || sqrSpeed < RunOverSqrSpeed ||
        !(collision.collider->CompareTag("Player") || collision.collider->CompareTag("BodyPart"))) {
        return;
    }
    CharacterMotor* victim = collision.collider->GetGameObject().GetComponentInParent<CharacterMotor>();
    // The hit collider may be a body part, so the character is looked up among its parents. A
    // character that belongs to this client, such as the car's own driver, is not hurt.
    if (victim == nullptr || victim->IsMine()) {
        return;
    }
    // Each character is hit once per car: from now on the car passes through it, hit boxes too.
    if (BoxCollider* body = bodyCollider.Get()) {
        for (Collider* part : victim->GetComponentsInChildren<Collider>()) {
            Physics::IgnoreCollision(*body, *part);
        }
    }
    // Damage is credited to the driver's view. A car rolling without a driver hurts nobody, though
    // it still passes through the character from then on.
    if (const CharacterMotor* driver = myDriver.Get()) {
        if (DamageReciver2* receiver = victim->GetComponent<DamageReciver2>()) {
            receiver->Damage(RunOverDamage, driver->ViewId());
        }
    }
}

// The base class handles the hit first; the owner then sends out the resulting hit points together
// with the attacker's id, which UpdateHp needs to award the kill.
void CarController::ApplyDamageRPC(int dmg, int fromWhom) {
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    if (IsMine() && !crashed) {
        SendUpdateHp(_hp, fromWhom);
    }
}

void CarController::UpdateHp(float newVal, int fromWho) {
    if (!std::isfinite(newVal)) {
        Log::Warning("vehicles", "'{}' drops hit points that are not a number", Name());
        return;
    }
    // A late update after the crash must not start a second crash routine or award the experience
    // again.
    if (crashed) {
        return;
    }
    // The clamp turns any overshoot, such as -5, into exactly 0, which is why the equality test
    // below is reliable.
    _hp = std::clamp(newVal, 0.0f, maxHP);
    if (_hp == 0.0f) {
        // Each client looks up the attacker, but only the one that owns that character adds the
        // experience, so it is awarded once.
        if (CharacterMotor* attacker = CharacterMotor::Find(fromWho);
            attacker != nullptr && attacker->IsMine()) {
            attacker->AddExp(expPoints);
        }
        // Burning starts at or below the share: with 200 full hit points that is 60. The Fire
        // reference keeps further hits from lighting a second one.
        StartRoutine(CrashSequence());
    } else if (_hp <= BurnShare * maxHP && !Fire && FumePivot) {
        if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
            Fire =
                Ref<GameObject>(pools->ShowCarFire(FumePivot->Position(), FumePivot->Rotation(), *FumePivot));
        }
    }
    HpChanged.Raise(*this);
}

// Empties the seat at once, shows the explosion a frame later and removes the wreck after a delay.
// The crashed flag is set before the first wait, so updates that arrive during the waits are
// ignored.
Routine CarController::CrashSequence() {
    crashed = true;
    StopGun();
    CharacterMotor* driver = myDriver.Get();
    if (isBusyByPlayer && driver != nullptr && driver->IsMine()) {
        // The driver's own client throws it out; the others learn it from its leave call.
        driver->OnLeaveCar(*this);
    }
    SeatFreed().Raise(*this);
    co_await NextFrame{};
    const Vector3 at = FumePivot ? FumePivot->Position() : GetTransform().Position();
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowCarExplosion(at, GetTransform().Rotation());
    }
    // The spin is applied by the owner alone; the other clients see it through the streamed pose.
    if (IsMine()) {
        if (Rigidbody* body = vp ? vp->Body() : nullptr) {
            body->AddTorque(Vector3::Up * CrashTorque, ForceMode::Impulse);
        }
    }
    HpChanged.Raise(*this);
    co_await WaitSeconds{DestroyAfterCrashSeconds};
    // A car placed in the map is no spawned object the room could remove: every client, which
    // runs this crash too, removes its own wreck. A spawned car goes with its owner's destroy.
    const NetView* view = ViewCall::ViewOf(*this);
    if (view != nullptr && view->IsSceneView()) {
        Object::Destroy(GetGameObject());
    } else if (IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

void CarController::OnPlayerSitMe(CharacterMotor& player) {
    ViewCall::Send(*this, &CarController::OnPlayerSitMeRPC, "OnPlayerSitMeRPC", RpcTarget::All,
                   player.ViewId());
}

void CarController::OnPlayerSitMeRPC(int playerViewId) {
    CharacterMotor* player = CharacterMotor::Find(playerViewId);
    // A parking timer left from before the driver sat down is dropped on the owner.
    if (IsMine()) {
        CancelDisablePhysics();
    }
    if (player != nullptr) {
        // The driver's client switches the physics on without waiting for ownership. Until it owns
        // the car the body stays kinematic; when ownership arrives, OnOwnerTransfer calls
        // EnablePhysics again and the body is released.
        if (player->IsMine()) {
            EnablePhysics(true);
        }
        myDriver = Ref<CharacterMotor>(player);
    }
    isBusyByPlayer = true;
    if (BaseWeaponScript* gun = gunController.Get()) {
        // Every driver starts with a full belt.
        if (player != nullptr) {
            gun->parentNetworkView = Ref<NetView>(player->GetComponent<NetView>());
        }
        gun->ResetAmmoCount();
    }
    Vehicle::OnPlayerSitMeRPC(playerViewId);
}

void CarController::OnPlayerLeaveMe(CharacterMotor& player) {
    Vehicle::OnPlayerLeaveMe(player);
    ViewCall::Send(*this, &CarController::OnPlayerLeaveMeRPC, "OnPlayerLeaveMeRPC", RpcTarget::All);
}

void CarController::OnPlayerLeaveMeRPC() {
    StartRoutine(LeaveSequence());
}

// Frees the seat immediately but waits before touching the physics, so the car can roll out and
// somebody else can get in meanwhile.
Routine CarController::LeaveSequence() {
    isBusyByPlayer = false;
    myDriver = {};
    StopGun();
    ebrake = 1.0f;
    accel = 0.0f;
    brake = 0.0f;
    SeatFreed().Raise(*this);
    co_await WaitSeconds{ParkSeconds};
    AreFreeForSitting();
    // The seat may have been taken during the wait. Physics goes off for an empty car of our own,
    // and for one now driven by another client; a car we own that is occupied again keeps running.
    if ((!isBusyByPlayer && IsMine()) || (isBusyByPlayer && !IsMine())) {
        EnablePhysics(false);
    }
}

void CarController::OnOwnerTransfer(bool hasBecomeClone) {
    Vehicle::OnOwnerTransfer(hasBecomeClone);
    if (!hasBecomeClone) {
        // The new owner (the next driver, or the master client after the driver left the room)
        // simulates the car until it has settled.
        EnablePhysics(true);
    }
}

// Swaps the two states as a whole: wheels and root on with the under-collider and wheel assist
// off, or the reverse. Ownership is read afresh on each call, so it has to be called again after a
// transfer to correct the kinematic flag and gravity.
void CarController::EnablePhysics(bool enable) {
    physicsOn = enable;
    if (VehicleRoot* root = vp.Get()) {
        // The root takes the wheels that are on when it starts.
        for (VehicleWheel* wheel : root->GetComponentsInChildren<VehicleWheel>()) {
            wheel->SetEnabled(enable);
        }
        root->SetEnabled(enable);
        // Only the owner simulates; on the others the body follows the stream.
        if (Rigidbody* body = root->Body()) {
            body->SetKinematic(!IsMine());
            body->SetUseGravity(IsMine());
        }
    }
    if (BoxCollider* under = underCollider.Get()) {
        under->SetEnabled(!enable);
    }
    if (CarCloneAssist* assist = carCloneAssist.Get()) {
        assist->SetEnabled(!enable);
        assist->OnPhysicsToggle(enable);
    }
    // Each switch-on by the owner restarts the countdown, so a car nobody drives does not stay
    // simulated for good.
    if (enable && IsMine()) {
        ScheduleDisablePhysics(ParkSeconds);
    }
}

void CarController::DisablePhysics() {
    AreFreeForSitting();
    // An occupied car is left running and no new timer is set; leaving the seat begins the next
    // wait.
    if (isBusyByPlayer) {
        return;
    }
    // A car still rolling would slide on along its under-collider: it parks once it has stopped.
    if (IsMine() && physicsOn && CurrentSpeedSqr() > StillSqrSpeed) {
        ScheduleDisablePhysics(StillCheckSeconds);
        return;
    }
    EnablePhysics(false);
}

// Cancelling first keeps at most one parking timer pending; the latest request decides the time.
void CarController::ScheduleDisablePhysics(float seconds) {
    CancelDisablePhysics();
    disablePhysics = StartRoutine(DisablePhysicsAfter(seconds));
}

void CarController::CancelDisablePhysics() {
    if (disablePhysics) {
        StopRoutine(disablePhysics);
    }
}

Routine CarController::DisablePhysicsAfter(float seconds) {
    co_await WaitSeconds{seconds};
    DisablePhysics();
}

void CarController::StopGun() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->StopShooting();
        gun->parentNetworkView = Ref<NetView>(GetComponent<NetView>());
    }
}

// The hold strength is not sent; the receiving side starts the gun with 0. The call goes to all
// clients, the sender included, so every gun starts through StartShootRPC.
void CarController::StartShoot(float) {
    ViewCall::Send(*this, &CarController::StartShootRPC, "StartShootRPC", RpcTarget::All);
}

void CarController::StopShooting() {
    ViewCall::Send(*this, &CarController::StopShootRPC, "StopShootRPC", RpcTarget::All);
}

void CarController::PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    ViewCall::Send(*this, &CarController::PushBulletRPC, "PushBulletRPC", RpcTarget::All, pos, rot,
                   timeSinceGameStart);
}

void CarController::StartShootRPC() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->StartShooting(0.0f);
    }
}

void CarController::StopShootRPC() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->StopShooting();
        gun->parentNetworkView = Ref<NetView>(GetComponent<NetView>());
    }
}

// The values come over the network, so a shot with an infinite or undefined number is dropped
// before it reaches the gun.
void CarController::PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    if (!pos.IsFinite() || !rot.IsFinite() || !std::isfinite(timeSinceGameStart)) {
        Log::Warning("vehicles", "'{}' drops a shot with values that are no numbers", Name());
        return;
    }
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->ShootFromRPC(pos, rot, timeSinceGameStart);
    }
}

// Packs direction into the sign of the squared speed: 5 m/s with only the brake pressed gives -25.
// With the accelerator pressed too, or no pedal at all, it gives 25.
float CarController::SpeedValue() const {
    const bool onlyBraking = vp && vp->AccelInput() == 0.0f && vp->BrakeInput() != 0.0f;
    return onlyBraking ? -CurrentSpeedSqr() : CurrentSpeedSqr();
}

void CarController::OnSerialize(NetStream& stream) {
    if (!stream.IsWriting()) {
        ReadStateSample(stream);
        return;
    }
    // The order and types of these four values have to match the reads in ReadStateSample.
    stream.Send(GetTransform().Position());
    stream.Send(GetTransform().Rotation());
    stream.Send(vp ? vp->SteerInput() : 0.0f);
    stream.Send(SpeedValue());
}

// Reads everything into locals and checks it before use, so a short or broken sample changes
// nothing and the car keeps its previous state.
void CarController::ReadStateSample(NetStream& stream) {
    Vector3 position;
    Quaternion rotation;
    float steering = 0.0f;
    float speed = 0.0f;
    if (!stream.Receive(position) || !stream.Receive(rotation) || !stream.Receive(steering) ||
        !stream.Receive(speed)) {
        Log::Info("vehicles", "'{}' dropped a short state sample", Name());
        return;
    }
    if (!position.IsFinite() || !rotation.IsFinite() || !std::isfinite(steering) || !std::isfinite(speed)) {
        Log::Info("vehicles", "'{}' dropped a state sample with values that are no numbers", Name());
        return;
    }
    if (SmoothMove* move = smoothMove.Get()) {
        move->AddStreamPack(position, rotation);
    }
    if (CarCloneAssist* assist = carCloneAssist.Get()) {
        // Steering is limited to its valid range; the speed keeps its sign, which carries the
        // direction.
        assist->steer = std::clamp(steering, -1.0f, 1.0f);
        assist->speed = speed;
    }
}

} // namespace ruckus
