/*
 * Keeps a vehicle's hit points, its seat state and its hand-over between clients. ApplyDamage
 * turns a hit into a call to all clients; the receiving overload checks it, and only the owner
 * subtracts it. The subtraction here changes the owner's copy alone, and other clients take a new
 * value through UpdateHp. Seat state is read from the children of the seat pivot, so sitting,
 * giving away and switching physics off all rest on AreFreeForSitting.
 */
#include "vehicles/Vehicle.h"

#include "character/CharacterMotor.h"
#include "character/DamageLimit.h"
#include "character/DamageReciver2.h"
#include "character/SmoothMove.h"
#include "match/ViewCall.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseWeaponScript.h"

#include <cmath>
#include <limits>

namespace ruckus {

namespace {

/// How long a hand-over granted to one client keeps the vehicle from being granted to another:
/// the server's word that the first arrived comes well within it.
constexpr double kHandOverSeconds = 2.0;

struct VehicleStatics {
    Event<Vehicle&> seatTaken;
    Event<Vehicle&> seatFreed;
};

/// Damage and seat calls may come from any member: whoever hit the vehicle, and a boarder whose
/// ownership may not have landed everywhere yet. Hit points only from the owner.
const bool registered =
    RpcRegistry::Add("ApplyDamageRPC",
                     static_cast<void (Vehicle::*)(int, int, const RpcInfo&)>(&Vehicle::ApplyDamageRPC),
                     RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("UpdateHp", &Vehicle::UpdateHp, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("OnPlayerSitMeRPC", &Vehicle::OnPlayerSitMeRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("OnPlayerLeaveMeRPC", &Vehicle::OnPlayerLeaveMeRPC, RpcTarget::All,
                     RpcSenders::AnyMember);

/// Truncates towards zero; a value beyond an int saturates and one that is no number is 0.
int TruncatedDamage(float val) {
    if (!std::isfinite(val)) {
        return 0;
    }
    // As a float the int maximum rounds up to 2147483648, one more than an int holds, so the test
    // must include equality: casting that value would be undefined.
    if (val >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    // 2.9 becomes 2, and 0.9 becomes 0, which ApplyDamage then drops.
    return static_cast<int>(val);
}

} // namespace

Vehicle::Vehicle(const Vehicle& other) = default;

Event<Vehicle&>& Vehicle::SeatTaken() {
    return EngineLocal<VehicleStatics>().seatTaken;
}

Event<Vehicle&>& Vehicle::SeatFreed() {
    return EngineLocal<VehicleStatics>().seatFreed;
}

bool Vehicle::AreFreeForSitting() {
    // Counted afresh at each call, so a stale flag is corrected here. Without a pivot the seat
    // counts as not taken.
    isBusyByPlayer = PlayerPlacePivot && PlayerPlacePivot->ChildCount() > 0;
    return Alive() && !isBusyByPlayer;
}

bool Vehicle::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

int Vehicle::ViewId() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view != nullptr ? view->ViewId() : 0;
}

Vehicle* Vehicle::Find(int viewId) {
    // ViewId gives 0 for a vehicle without a view, so such an id is refused before the lookup.
    NetView* view = viewId > 0 ? NetView::Find(viewId) : nullptr;
    return view != nullptr ? view->GetGameObject().GetComponent<Vehicle>() : nullptr;
}

void Vehicle::Awake() {
    if (!smoothMove) {
        smoothMove = Ref<SmoothMove>(GetComponent<SmoothMove>());
    }
    damageReciver = Ref<DamageReciver2>(GetComponent<DamageReciver2>());
    if (!damageReciver) {
        damageReciver = Ref<DamageReciver2>(&GetGameObject().AddComponent<DamageReciver2>());
    }
}

void Vehicle::Start() {
    StartRoutine(StartSequence());
}

// Until this has run _hp is 0 and the vehicle counts as dead: ApplyDamage drops hits and nobody
// can sit down. A derived sequence has to run this one or set the hit points itself.
Routine Vehicle::StartSequence() {
    _hp = maxHP;
    isClone = !IsMine();
    co_return;
}

void Vehicle::LateUpdate() {
    // The seat carries its driver: the driver is its child, and is kept exactly on it.
    CharacterMotor* driver = myDriver.Get();
    if (isBusyByPlayer && driver != nullptr && PlayerPlacePivot) {
        driver->GetTransform().SetPositionAndRotation(PlayerPlacePivot->Position(),
                                                      PlayerPlacePivot->Rotation());
    }
}

void Vehicle::ApplyDamage(float val, int fromWhom) {
    if (ViewCall::ViewOf(*this) == nullptr || !Alive()) {
        return;
    }
    const int dmg = TruncatedDamage(val);
    if (dmg <= 0) {
        return;
    }
    using Handler = void (Vehicle::*)(int, int);
    // The cast picks the two-argument overload to send. The name is registered with the
    // three-argument one, so a received call passes the sender checks first.
    ViewCall::Send(*this, static_cast<Handler>(&Vehicle::ApplyDamageRPC), "ApplyDamageRPC", RpcTarget::All,
                   dmg, fromWhom);
}

void Vehicle::ApplyDamageRPC(int dmg, int fromWhom, const RpcInfo& info) {
    if (dmg < 0) {
        Log::Warning("vehicles", "'{}': actor {} sent negative damage {}; dropped", Name(), info.sender, dmg);
        return;
    }
    if (static_cast<float>(dmg) > MaxDamageOfOneHit) {
        Log::Warning("vehicles", "'{}': actor {} sent {} damage in one call; it counts as {}", Name(),
                     info.sender, dmg, MaxDamageOfOneHit);
        dmg = static_cast<int>(MaxDamageOfOneHit);
    }
    // -1 and 0 name no player; any other view must be run by the sender itself. A false name does
    // not cancel the damage, it only replaces the attacker with 0.
    const bool ownAttacker =
        fromWhom == -1 || fromWhom == 0 || Network::Client().ActingOwnerOf(fromWhom) == info.sender;
    if (!ownAttacker) {
        Log::Warning("vehicles", "'{}': actor {} sent damage in the name of view {}; counted as no player's",
                     Name(), info.sender, fromWhom);
    }
    ApplyDamageRPC(dmg, ownAttacker ? fromWhom : 0);
}

// Only the owner subtracts, and a vehicle already at 0 takes nothing more. The result stops at
// exactly 0, which that test relies on: 30 points less 50 damage leave 0, not -20.
void Vehicle::ApplyDamageRPC(int dmg, int) {
    if (!IsMine() || _hp == 0.0f) {
        return;
    }
    _hp = std::max(0.0f, _hp - static_cast<float>(dmg));
}

void Vehicle::ApplyHeal(float val) {
    if (std::isfinite(val)) {
        _hp += val;
    }
}

void Vehicle::UpdateHp(float newVal, int) {
    _hp = newVal;
}

void Vehicle::SendUpdateHp(float newVal, int fromWho) {
    ViewCall::Send(*this, &Vehicle::UpdateHp, "UpdateHp", RpcTarget::All, newVal, fromWho);
}

void Vehicle::OnPlayerSitMe(CharacterMotor&) {}

void Vehicle::OnPlayerSitMeRPC(int) {
    SeatTaken().Raise(*this);
}

void Vehicle::OnPlayerLeaveMe(CharacterMotor&) {}

void Vehicle::OnPlayerLeaveMeRPC() {}

void Vehicle::OnOwnerTransfer(bool hasBecomeClone) {
    // The new owner simulates the vehicle from now on, so this client stops. Gaining ownership
    // changes nothing here.
    if (hasBecomeClone) {
        EnablePhysics(false);
    }
}

void Vehicle::EnablePhysics(bool) {}

void Vehicle::DisablePhysics() {
    // The first call also refreshes isBusyByPlayer, so it must stay in front. It is false for a
    // dead vehicle too, hence the second test: a wreck with an empty seat still loses its physics.
    if (!AreFreeForSitting() && isBusyByPlayer) {
        return;
    }
    EnablePhysics(false);
}

bool Vehicle::Shootable() const {
    return static_cast<bool>(gunController);
}

// A true answer also reserves the vehicle, so ask only when it will really be handed over. Granted
// at game time 10, it is refused at 11.5 and can be granted again from 12 if the seat is still
// empty.
bool Vehicle::MayGiveAway() {
    if (!AreFreeForSitting() || Time::GameTime() < givenAwayUntil) {
        return false;
    }
    givenAwayUntil = Time::GameTime() + kHandOverSeconds;
    return true;
}

} // namespace ruckus
