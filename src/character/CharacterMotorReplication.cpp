#include "character/CharacterMotor.h"

#include "character/CharacterAnimation.h"
#include "match/ViewCall.h"
#include "platform/core/Log.h"
#include "platform/net/NetStream.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// Each player sends its own state to every character that starts on another client.
const bool registered =
    RpcRegistry::Add("UpdStateOnNew", &CharacterMotor::UpdStateOnNew, RpcTarget::Others, RpcSenders::Owner);

} // namespace

void CharacterMotor::OnSerialize(NetStream& stream) {
    if (!stream.IsWriting()) {
        ReadStateSample(stream);
        return;
    }
    stream.Send(GetTransform().Position());
    stream.Send(GetTransform().EulerAngles().y);
    stream.Send(moveNormalDir);
    stream.Send(SpinePitch());
}

float CharacterMotor::SpinePitch() const {
    // The first-person view pitches the upper body, so the copies show where the player aims.
    const CharacterAnimation* animation = GetComponent<CharacterAnimation>();
    return animation != nullptr && animation->topBody ? animation->topBody->EulerAngles().x : cloneSpineEules;
}

void CharacterMotor::ReadStateSample(NetStream& stream) {
    Vector3 position;
    float yaw = 0.0f;
    Vector2 move;
    float spine = 0.0f;
    if (!stream.Receive(position) || !stream.Receive(yaw) || !stream.Receive(move) ||
        !stream.Receive(spine)) {
        Log::Info("character", "'{}' dropped a short state sample", Name());
        return;
    }
    if (!move.IsFinite() || !cloneBuffer.Add({position, Network::Time(), spine, yaw})) {
        Log::Info("character", "'{}' dropped a state sample with values that are no numbers", Name());
        return;
    }
    recivedPlayerPos = position;
    recivedPlayerRotY = yaw;
    cloneSpineEules = spine;
    // The run animation reads it as a stick deflection, which is never longer than 1.
    moveNormalDir = move.SqrMagnitude() > 1.0f ? move.Normalized() : move;
}

double CharacterMotor::myNetworkTime() {
    return CloneBuffer::RenderTime(Network::Time());
}

void CharacterMotor::UpdateClonePosition() {
    if (isInCar) {
        return;
    }
    const std::optional<CloneBuffer::Pose> pose =
        cloneBuffer.PoseAt(Network::Time(), GetTransform().EulerAngles());
    if (!pose) {
        return;
    }
    GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    cloneSpineEules = pose->spineAngle;
    if (CharacterAnimation* animation = GetComponent<CharacterAnimation>()) {
        animation->SetSpineEulers(cloneSpineEules);
    }
}

void CharacterMotor::OnNewPlayerJoined() {
    if (!IsMine()) {
        return;
    }
    ViewCall::Send(*this, &CharacterMotor::UpdStateOnNew, "UpdStateOnNew", RpcTarget::Others,
                   playerInfo.hitPoints, fragsCount, playerInfo.score, mySittingCarViewId, HeldGunId());
}

void CharacterMotor::UpdStateOnNew(float newHP, int frags, int score, int myCurrentSittingCar,
                                   const std::string& gunId) {
    if (std::isfinite(newHP)) {
        // The state of a death that happened before this client joined: no death runs here.
        playerInfo.hitPoints = std::clamp(newHP, 0.0f, static_cast<float>(playerInfo.max_hp));
        dead = playerInfo.hitPoints == 0.0f;
    } else {
        Log::Warning("character", "'{}' drops joining hit points that are not a number", Name());
    }
    SetScore(std::max(score, 0));
    fragsCount = std::max(frags, 0);
    TakeSeatOnJoin(myCurrentSittingCar);
    if (PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>();
        loadout != nullptr && !gunId.empty()) {
        loadout->SelectWeapon(gunId);
    }
}

void CharacterMotor::TakeSeatOnJoin(int carViewId) {
    // A character that drove before this client joined takes its seat here too.
    if (carViewId != -1 && !isInCar) {
        OnEnterCarRPC(carViewId);
    }
}

std::string CharacterMotor::HeldGunId() const {
    const BaseWeaponScript* weapon = HeldWeapon();
    return weapon != nullptr ? weapon->gunId() : std::string();
}

} // namespace ruckus
