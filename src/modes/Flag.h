#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/net/RpcRegistry.h"
#include "shared/GameEnums.h"

namespace ruckus {

class CaptureFlagModeManager;
class CharacterMotor;
class Collider;
class FlagPoint;
class MeshRenderer;
class Rigidbody;
class Transform;

/// One team's flag in a capture-the-flag map, a networked object of the room. It stands on its
/// base, is carried above a character (at half size), or lies where its carrier died. The client
/// that acts for the flag decides pick-ups and returns; a capture is reported by the carrier's
/// own client and counted by every client that sees the sender carry the flag.
class Flag : public ComponentBase<Flag> {
public:
    /// Height above the carrier's position.
    static constexpr float CarryHeight = 1.8f;
    static constexpr float CarriedScale = 0.5f;

    TeamID myTeam = TeamID::None;
    /// The carrier; none while the flag is not carried.
    Ref<CharacterMotor> myOwner;
    /// The flag's place on its base.
    Ref<Transform> initPos;
    bool isOnBase = true;
    Ref<Rigidbody> rb;
    /// The solid collider, off while the flag is carried or on its base.
    Ref<Collider> hardCollider;
    Ref<MeshRenderer> meshRenderer;

    /// The mode manager of the scene, found on first use.
    CaptureFlagModeManager* captureFlagModeManager();

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    /// −1: back on the base; otherwise carried by the character with that view id.
    void SetFlagBusy(int ownerId);
    /// Dropped where it is.
    void OnDropR();
    /// From the client acting for the flag: a dropped flag lies at position (for joiners, and so
    /// that every client agrees on where it fell).
    void OnDropAtR(Vector3 position);
    /// From the carrier's own client: the flag reached the base of the carrier's team.
    void OnFlagCapturedR(const RpcInfo& info);

    /// Back on the base, here only (the end of a match, a capture).
    void PutOnBase();

private:
    Routine Starting();
    bool ActsForFlag() const;
    void Carry(CharacterMotor& carrier);
    /// Returns whether the flag was carried.
    bool Drop();
    /// Drops the flag; the client acting for it tells everyone where it lies.
    void DropHere();
    void TouchPoint(const FlagPoint& point);
    void TouchCharacter(CharacterMotor& character);
    void ReportCapture();
    void OnPlayerJoined();
    /// The flag body neither falls nor is pushed while carried or on its base.
    void HoldStill();

    /// Whether myOwner was set: a carrier who leaves the room leaves a carried flag behind.
    bool carrying = false;
    Ref<CaptureFlagModeManager> manager;
    Subscription playerJoined;
    Subscription matchFinished;
};

} // namespace ruckus
