/*
 * Moves a flag between its base, a carrier and the ground, and keeps all clients agreed on which
 * it is. Triggers start each change, but most changes travel as messages whose handlers set the
 * state on every client. The client acting for the flag decides pick-ups, returns and resting
 * places; the carrier's client reports captures. While carried, the flag follows each client's own
 * copy of the carrier, so its position is sent only when it is dropped or a player joins.
 */
#include "modes/Flag.h"

#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "modes/CaptureFlagModeManager.h"
#include "modes/FlagPoint.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Transform.h"
#include "platform/net/Network.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "flags";
constexpr int NoCarrier = -1;

const ComponentType<Flag> type{"Flag",
                               {Field("myTeam", &Flag::myTeam), Field("initPos", &Flag::initPos),
                                Field("hardCollider", &Flag::hardCollider),
                                Field("meshRenderer", &Flag::meshRenderer)}};

// Pick-ups, returns and where a dropped flag lies are decided by the client acting for the flag;
// any client that sees the carrier dead drops it; a capture comes from the carrier's own client,
// which the handler checks.
const bool registered =
    RpcRegistry::Add("SetFlagBusy", &Flag::SetFlagBusy, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("OnDropR", &Flag::OnDropR, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("OnDropAtR", &Flag::OnDropAtR, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("OnFlagCapturedR", &Flag::OnFlagCapturedR, RpcTarget::All, RpcSenders::AnyMember);

// Any value but team A, none included, gives team A.
TeamID OtherTeam(TeamID team) {
    return team == TeamID::TeamA ? TeamID::TeamB : TeamID::TeamA;
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Looks the manager up again for as long as the reference is empty, so it may appear later than
// the flag.
CaptureFlagModeManager* Flag::captureFlagModeManager() {
    if (!manager) {
        manager = Ref<CaptureFlagModeManager>(CaptureFlagModeManager::instance());
    }
    return manager.Get();
}

void Flag::Start() {
    if (MultiplayerController::gameType() != GameMode::CaptureFlag) {
        GetGameObject().SetActive(false);
        return;
    }
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    HoldStill();
    playerJoined = GameController::PlayerJoined().Add([this](CharacterMotor&) { OnPlayerJoined(); });
    matchFinished = GameController::MatchFinidhed().Add([this] { PutOnBase(); });
    StartRoutine(Starting());
}

Routine Flag::Starting() {
    // The local character reads its team from its spawn data just after it exists.
    co_await WaitUntil{[] {
        const CharacterMotor* local = GameController::LocalPlayer();
        return GameController::instance() != nullptr && local != nullptr && local->myTeam != TeamID::None;
    }};
    if (meshRenderer) {
        meshRenderer->color = FlagPoint::ColourFor(myTeam);
    }
}

// A flag without a network view has no other client to decide for it, so this one does.
bool Flag::ActsForFlag() const {
    const NetView* view = ViewCall::ViewOf(*this);
    return view == nullptr || view->IsMine();
}

void Flag::LateUpdate() {
    // The separate carrying flag is what reveals a carrier who has left: myOwner is empty then,
    // just as it is for a flag nobody holds.
    if (!carrying) {
        return;
    }
    // A carrier who left counts as dead.
    if (!myOwner || !myOwner->IsAlive()) {
        // Dropped here first, then announced. The message may come back to a flag already dropped;
        // Drop then reports that nothing was carried, and no second position is sent.
        DropHere();
        ViewCall::Send(*this, &Flag::OnDropR, "OnDropR", RpcTarget::All);
        return;
    }
    GetTransform().SetPosition(myOwner->GetTransform().Position() + Vector3{0.0f, CarryHeight, 0.0f});
}

void Flag::OnTriggerEnter(Collider& other) {
    Log::Info(Tag, "OnTriggerEnter = {}", other.GetGameObject().Name());
    GameObject& touched = other.GetGameObject();
    // Points are handled on every client, because a capture is reported by the carrier's client,
    // which need not be the one acting for the flag. Characters matter only to the latter.
    if (touched.CompareTag("FlagPoint")) {
        if (const FlagPoint* point = touched.GetComponent<FlagPoint>()) {
            TouchPoint(*point);
        }
    } else if (touched.CompareTag("Player") && ActsForFlag()) {
        if (CharacterMotor* character = touched.GetComponentInParent<CharacterMotor>()) {
            TouchCharacter(*character);
        }
    }
}

void Flag::TouchPoint(const FlagPoint& point) {
    if (!myOwner) {
        return;
    }
    Log::Info(Tag, "Flagpoint = {}", point.GetGameObject().Name());
    if (point.team == myTeam) {
        // Only a carrier of the flag's own team takes it home.
        if (ActsForFlag() && myOwner->myTeam == myTeam) {
            // Done before the message goes out: it clears myOwner, so another touch in the
            // meantime finds no carrier and does nothing.
            PutOnBase();
            ViewCall::Send(*this, &Flag::SetFlagBusy, "SetFlagBusy", RpcTarget::All, NoCarrier);
        }
        return;
    }
    // A capture needs an enemy carrier on his own team's base, and is his own client's to report.
    if (myOwner->IsMine() && myOwner->myTeam == point.team && myOwner->myTeam != myTeam) {
        ReportCapture();
    }
}

void Flag::ReportCapture() {
    if (const NetView* view = ViewCall::ViewOf(*this)) {
        view->Rpc("OnFlagCapturedR", RpcTarget::All);
    } else {
        // Without a view there is no sender to verify; the handler skips that check for such a
        // flag, so an empty info is enough.
        OnFlagCapturedR(RpcInfo{});
    }
}

void Flag::TouchCharacter(CharacterMotor& character) {
    if (myOwner || !character.IsAlive()) {
        return;
    }
    // The own team's flag is taken only from the ground.
    if (isOnBase && character.myTeam == myTeam) {
        return;
    }
    ViewCall::Send(*this, &Flag::SetFlagBusy, "SetFlagBusy", RpcTarget::All, character.ViewId());
}

// Sets the complete state instead of toggling it, so receiving the same message again, as happens
// when a player joins, changes nothing.
void Flag::SetFlagBusy(int ownerId) {
    if (ownerId == NoCarrier) {
        myOwner = {};
        carrying = false;
        GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        isOnBase = true;
        if (initPos) {
            GetTransform().SetPosition(initPos->Position());
        }
    } else if (CharacterMotor* carrier = CharacterMotor::Find(ownerId)) {
        Carry(*carrier);
    } else {
        // The previous carrier and position are kept when the id is unknown.
        Log::Warning(Tag, "'{}' is to be carried by view {}, which is no character here", Name(), ownerId);
    }
    // Needed on each path: a flag that was dropped may still be a moving body on the acting client
    // and would fall away from its base or carrier.
    HoldStill();
}

void Flag::Carry(CharacterMotor& carrier) {
    myOwner = Ref<CharacterMotor>(carrier);
    carrying = true;
    GetTransform().SetLocalScale({CarriedScale, CarriedScale, CarriedScale});
    isOnBase = false;
}

void Flag::HoldStill() {
    if (rb) {
        rb->SetUseGravity(false);
        rb->SetKinematic(true);
    }
    if (hardCollider) {
        hardCollider->SetEnabled(false);
    }
}

// The result tells a real drop from a repeated one, which lets DropHere send the position just
// once.
bool Flag::Drop() {
    const bool wasCarried = carrying;
    myOwner = {};
    carrying = false;
    isOnBase = false;
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Only the acting client lets the flag move physically; elsewhere it stays kinematic and takes
    // the position it is sent.
    if (rb && ActsForFlag()) {
        rb->SetKinematic(false);
        rb->SetVelocity({});
    }
    return wasCarried;
}

void Flag::DropHere() {
    // Drop comes first in the condition because every client must let go of the flag, even those
    // that send nothing.
    if (Drop() && ActsForFlag()) {
        ViewCall::Send(*this, &Flag::OnDropAtR, "OnDropAtR", RpcTarget::All, GetTransform().Position());
    }
}

void Flag::OnDropR() {
    DropHere();
}

void Flag::OnDropAtR(Vector3 position) {
    // A NaN or infinite coordinate would put the flag nowhere and spread into later positions.
    if (!IsFinite(position)) {
        Log::Warning(Tag, "'{}': a dropped flag's place from the network is no position; it stays", Name());
        return;
    }
    // A carrier who took it up since then has it; otherwise it lies there (a joiner's flag stood
    // on its base until now).
    if (!myOwner) {
        // Also clears isOnBase, without which a joiner's client would refuse the flag's own team a
        // pick-up from the ground.
        Drop();
        GetTransform().SetPosition(position);
    }
}

void Flag::OnFlagCapturedR(const RpcInfo& info) {
    if (!myOwner) {
        Log::Warning(Tag, "a capture of '{}' from actor {}, who does not carry it: dropped", Name(),
                     info.sender);
        return;
    }
    const NetView* carrierView = ViewCall::ViewOf(*myOwner);
    const NetView* flagView = ViewCall::ViewOf(*this);
    // The sender must act for the carrier's view, so no other client can score with this flag. A
    // flag with a view whose carrier has none is refused as well.
    if (flagView != nullptr &&
        (carrierView == nullptr || Network::Client().ActingOwnerOf(carrierView->ViewId()) != info.sender)) {
        Log::Warning(Tag, "a capture of '{}' from actor {}, whose character does not carry it: dropped",
                     Name(), info.sender);
        return;
    }
    // PutOnBase empties myOwner, and the manager still needs the carrier afterwards.
    const Ref<CharacterMotor> carrier = myOwner;
    PutOnBase();
    if (CaptureFlagModeManager* modeManager = captureFlagModeManager()) {
        // The point goes to the side that took the flag: a capture of team A's flag counts for
        // team B.
        modeManager->OnFlagCaptured(OtherTeam(myTeam), *carrier);
    }
}

void Flag::OnPlayerJoined() {
    if (!ActsForFlag()) {
        return;
    }
    // A flag on its base needs no message, since a newcomer's copy starts there. Otherwise the
    // joiner learns either the carrier or the place on the ground.
    if (myOwner) {
        ViewCall::Send(*this, &Flag::SetFlagBusy, "SetFlagBusy", RpcTarget::All, myOwner->ViewId());
    } else if (!isOnBase) {
        ViewCall::Send(*this, &Flag::OnDropAtR, "OnDropAtR", RpcTarget::All, GetTransform().Position());
    }
}

void Flag::PutOnBase() {
    // A direct call, not a message: at the end of a match each client resets its own flag.
    SetFlagBusy(NoCarrier);
}

} // namespace ruckus
