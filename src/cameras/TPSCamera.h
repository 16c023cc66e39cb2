#pragma once

#include "cameras/BaseCamera.h"
#include "cameras/TPSCamSettings.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace ruckus {

class CharacterMotor;

/// The third-person camera: orbits behind the local character's right shoulder from two pivot
/// objects it makes for itself ("TPSCameraPivots" carries the yaw and follows the character,
/// its child "pivot" carries the pitch and holds the camera). It keeps out of walls beside and
/// behind the character, and every frame aims the character and its shots through the
/// crosshair. The per-frame step and the probes are in TPSCameraFollow.cpp.
class TPSCamera : public ComponentBase<TPSCamera, BaseCamera> {
public:
    static constexpr float kLookInputScale = 0.55f;
    static constexpr float kAimDistance = 300.0f;
    static constexpr float kLookPointDistance = 10.0f;
    static constexpr float kNormalNearClip = 0.3f;

    // ---- Set on the template ----

    /// Layers that block the camera and the aim ray.
    uint32_t LayerCast = 0xFFFFFFFFu;
    /// Yaw offset in degrees added to the player's yaw.
    float startParentAng = 0.0f;
    /// The record in use; the template's is used until a list arrives.
    TPSCamSettings currentSettings;
    /// The records array last received.
    std::vector<TPSCamSettings> SettingsList;

    bool isInSniperMode = false;
    float sniperFieldOfView = 18.0f;
    float fovLerpSpeed = 12.0f;
    float smoothTime2 = 0.025f;
    float sensitivityX = 1.38f;
    float sensitivityMultiplayer = 1.0f;

    // ---- Look state ----

    Vector2 smallMouseDelta;
    Vector2 bigMouseDelta;
    Vector2 prevBigMouseDelta;
    Vector2 bufSpeed;
    float startPivotAng = 0.0f;
    float angX = 0.0f;
    float angY = 0.0f;

    // ---- Distance state ----

    Vector3 desiredPosition;
    float prevClosestDistance = 0.0f;
    float currentClosestDistance = 0.0f;
    float closestDistance = 0.0f;
    float distanceVel = 0.0f;
    Vector3 relVel;
    Vector3 pivotRelCenter;

    /// Where the character's shots fly, as the last frame found it.
    Vector3 aimPoint;

    Ref<GameObject> pivotParent;
    Ref<GameObject> pivot;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    void Enable() override;
    void Disable() override;
    void EnterSniperMode() override;
    void ExitSniperMode() { isInSniperMode = false; }
    void ToggleSniperMode() { isInSniperMode = !isInSniperMode; }

    /// A new records array: the camera goes to its near record (and stands still when it has none).
    void SetSettingsList(std::vector<TPSCamSettings> list);
    /// Takes the record of mode; nothing while the current record has no distance or the array
    /// has no such record.
    void SwitchMode(CamMode mode);
    /// The mode of the current record; TPSnear while there is none.
    CamMode CurrentMode() const;
    /// False after a records array without a near record: the camera then stands still.
    bool HasCurrentSettings() const { return hasCurrentSettings; }
    /// The stored field of view, 65 when none is stored.
    float GetNormalFov() const { return StoredFieldOfView(kDefaultFov); }

private:
    static constexpr float kDefaultFov = 65.0f;

    bool hasCurrentSettings = true;

    // TPSCameraFollow.cpp.
    void Look(const CharacterMotor& character);
    void ShoulderProbe();
    void DistanceProbe();
    void Aim(CharacterMotor& character);
    void ApproachFieldOfView();
    /// The pivot's centre above the character without the shoulder offset.
    Vector3 PivotCentre() const;
    /// Puts the pivot at the current record's shoulder offset and height.
    void PlacePivot();
    bool HasPivots() const { return pivot && pivotParent; }
    void SetNearClip(float value) const;
    Transform& PivotTransform() const;
};

} // namespace ruckus
