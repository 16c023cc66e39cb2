#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

class btRaycastVehicle;
class btRigidBody;
class btVehicleRaycaster;

namespace ruckus {

class PhysicsWorld;
class Rigidbody;
class VehicleWheel;

/// The vehicle physics of a wheeled body: a raycast vehicle over the Rigidbody on the same object,
/// with the VehicleWheel components below it as its wheels. Each wheel hangs from its mount on a
/// spring and damper, casts a ray down to the ground, and grips it with the engine's, the brakes'
/// and the steering's forces. The driver's inputs are set at any time and act from the next
/// physics step. While the root is disabled the body is an ordinary body without wheels (its
/// colliders carry it) and the wheel objects stay where they were.
///
/// The brake pedal brakes while the vehicle rolls forward and drives it backward once it has
/// (nearly) stopped, as a car's automatic gearbox does; the handbrake locks the handbrake wheels.
/// A vehicle left lying on its side or roof is set back on its wheels after a moment.
class VehicleRoot : public ComponentBase<VehicleRoot> {
public:
    /// Driving force of the engine at full accelerator, newtons, shared by the driven wheels.
    float engineForce = 6000.0f;
    /// Driving force backwards at full brake pedal once stopped, newtons.
    float reverseForce = 3000.0f;
    /// The most each wheel's brake takes from the wheel's momentum per physics step, newton
    /// seconds, at full pedal; the handbrake's on the handbrake wheels.
    float brakeForce = 40.0f;
    float handbrakeForce = 60.0f;
    /// Steering angle of the steered wheels at full steering input, degrees.
    float maxSteerAngle = 32.0f;
    /// Below this forward speed (metres per second) the brake pedal reverses.
    float reverseBelowSpeed = 1.0f;
    /// Bits of the layers the wheels stand on.
    uint32_t groundLayers = 0xFFFFFFFFu;
    /// Flip-over recovery: a vehicle tilted further than this from upright (degrees) that has
    /// (nearly) stopped is set back on its wheels, lifted a little, after this many seconds.
    float recoverTiltDegrees = 70.0f;
    float recoverAfterSeconds = 2.5f;
    float recoverLift = 1.0f;

    VehicleRoot();
    /// Copies the settings; the copy has no simulation of its own yet.
    VehicleRoot(const VehicleRoot& other);
    ~VehicleRoot() override;

    // Driver input, each clamped to its range (accelerator, brake and handbrake 0..1, steering
    // -1 left .. 1 right); a value that is no number counts as 0.
    void SetAccel(float value);
    void SetBrake(float value);
    void SetSteer(float value);
    void SetHandbrake(float value);
    float AccelInput() const { return accel; }
    float BrakeInput() const { return brake; }
    float SteerInput() const { return steer; }
    float HandbrakeInput() const { return handbrake; }

    /// Speed along the vehicle's forward axis, metres per second (negative backwards).
    float Speed() const;
    /// The squared speed of the body in any direction.
    float SqrSpeed() const;
    /// The body on the same object; none when there is none.
    Rigidbody* Body() const;
    /// The wheels, in the order they were found below the root.
    const std::vector<VehicleWheel*>& Wheels() const { return wheels; }
    /// The up direction of the world the vehicle drives in.
    static Vector3 WorldUp() { return Vector3::Up; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnValidate();

private:
    /// Builds the simulation over the current body when there is none, or when the body was
    /// rebuilt; false when there is no body in a world.
    bool EnsureSimulation();
    void Build(PhysicsWorld& world, btRigidBody& chassis);
    void TearDown();
    void ApplyInputs();
    void PlaceWheels();
    /// Counts the time the vehicle lies stuck on its side or roof, and rights it once it is long.
    void RecoverFromFlip(float stepSeconds);

    float accel = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;
    float flippedFor = 0.0f;

    std::vector<VehicleWheel*> wheels;
    PhysicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

} // namespace ruckus
