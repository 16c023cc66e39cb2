#pragma once

#include "cameras/BaseCamera.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "vehicles/CarCamParams.h"

#include <cstdint>

namespace ruckus {

class HorseController;

/// Follows a horse from behind: it swings round to the horse's heading, keeps a smoothed height
/// above it and looks at a point above its back. View type 2 flies to a fixed view of the arena.
/// It runs after every frame with the physics step as its time step.
class HorseCamera : public ComponentBase<HorseCamera, BaseCamera> {
public:
    static constexpr float NearDistance = 8.0f;
    static constexpr float FarDistance = 15.0f;

    Ref<HorseController> target;
    CarCamParams camFollowSettings;
    uint8_t typeOfCameraView = 0;
    float initNearDistance = NearDistance;
    float distance = 0.0f;
    float rotationDamping = 5.5f;
    float distanceDamping = 2.0f;
    float wantedDistance = 0.0f;
    float deltaTime = 0.0f;
    /// Where the camera was when view type 2 began, and when.
    Vector3 fixedCarPos;
    float FixTime = 0.0f;

    void Start() override;
    void Enable() override;
    void Disable() override;
    /// target is the horse's transform.
    void SetTarget(Transform* newTarget) override;
    void LateUpdate() override;

    /// 0 follows near, 1 follows far, 2 flies to the arena view.
    void SetType(uint8_t type);
    void updateDistance(float carSpeedCoefficient) {
        wantedDistance = (carSpeedCoefficient + 1.0f) * initNearDistance;
    }

private:
    void Follow(const HorseController& horse);
    void FlyToArenaView();
};

} // namespace ruckus
