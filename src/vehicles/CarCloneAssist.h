#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class CarController;
class Transform;

/// Shows a car's wheels steering and rolling on the clients that do not simulate it: they follow
/// the steering and speed that the owner streams. It is enabled exactly while the car's vehicle
/// physics is off here; while the physics runs, the physics places the wheels itself.
class CarCloneAssist : public ComponentBase<CarCloneAssist> {
public:
    /// The streamed speed value: the squared speed, negative while the car only brakes (reverses).
    float speed = 0.0f;
    /// The streamed steering input, -1..1.
    float steer = 0.0f;
    /// The wheels that move, front first; the wheel object under each of the car's wheel mounts.
    std::vector<Ref<Transform>> FrontWheelBodyes;
    std::vector<Ref<Transform>> BackWheelBodies;
    /// Reference height of the wheels while the physics is off; the car's own when unset.
    Ref<Transform> wheelPivot;

    /// The front wheels' angle at full steering, degrees.
    static constexpr float SteerDegrees = 32.0f;

    void Awake() override;
    void Update() override;
    /// Physics on: the physics places the wheels. Off: each wheel keeps its place along the car
    /// but stands at the reference height, where the parked car's wheels touch the ground.
    void OnPhysicsToggle(bool enabled);
    /// The signed speed in metres per second that the streamed value stands for.
    float SignedSpeed() const;
    /// How far wheel i has rolled, degrees.
    float RollAngle(size_t wheel) const { return wheel < rollDegrees.size() ? rollDegrees[wheel] : 0.0f; }

private:
    void FindWheels(const CarController& car);
    void TurnWheel(Transform& wheel, float& rolled, float yaw, float frameSeconds);

    std::vector<float> rollDegrees;
};

} // namespace ruckus
