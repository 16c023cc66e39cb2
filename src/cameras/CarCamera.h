#pragma once

#include "cameras/BaseCamera.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "vehicles/CarCamParams.h"

namespace ruckus {

class CarController;
class GameObject;

/// Chases a car or motorbike from behind and above, a little further back the faster it goes.
/// It runs in the physics steps, as the car moves, and turns smoothly with the car's heading
/// (the factors are per step, not per second).
class CarCamera : public ComponentBase<CarCamera, BaseCamera> {
public:
    static constexpr float FieldOfView = 60.0f;
    static constexpr float NearClip = 0.3f;

    CarCamParams camParams;
    /// The look direction: x sideways, y forward (-1 looks back).
    float xInputAxis = 0.0f;
    float yInputAxis = 1.0f;
    /// Keeps the view level, whatever the car's pitch and roll.
    bool stayFlat = true;
    /// The car followed.
    Ref<CarController> target;

    void Enable() override;
    void Disable() override;
    /// target is the car's transform.
    void SetTarget(Transform* newTarget) override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetInput(float x, float y);
    void EnterBackViewMode() { yInputAxis = -1.0f; }
    void OutFromBackViewMode() { yInputAxis = 1.0f; }
    bool IsInBackViewMode() const { return yInputAxis == -1.0f; }

private:
    void Initialise();

    Vector3 lookDir{0.0f, 0.0f, 1.0f};
    Vector3 forwardLook{0.0f, 0.0f, 1.0f};
    Vector3 upLook = Vector3::Up;
    Ref<GameObject> lookObj;
};

} // namespace ruckus
