/*
 * Drives a four-wheeled car through its root component and checks where it ends up. The fixture
 * builds the body, mounts and wheels in code; a test sets the pedals and steering, runs steps of
 * 0.02 s and then reads position, speed and wheel contact. Inputs stay set until changed, so a
 * test that switches from gas to brake has to release the gas itself. Most tests first let the car
 * settle on the floor.
 */
#include "platform/physics/VehicleRoot.h"

#include "PhysicsScene.h"
#include "platform/core/Transform.h"
#include "platform/physics/VehicleWheel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus {
namespace {

/// A car-sized body on four wheels: its origin on the ground at rest, the front to +z.
class VehicleScene : public PhysicsScene {
protected:
    VehicleRoot& Car(Vector3 at) {
        GameObject& car = Box("car", at, {1.8f, 0.7f, 3.6f});
        // The box is centred 1 above the origin and is 0.7 high, so its underside is at 0.65. That
        // leaves room for the wheels, and a car lying on its body has its origin at -0.65.
        car.GetComponent<BoxCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
        car.AddComponent<Rigidbody>().SetMass(800.0f);
        // Only the first entry is spelled out as a pair; it gives the list its element type.
        // Positive z is the front.
        for (const auto& [x, z] : {std::pair{-0.85f, 1.2f}, {0.85f, 1.2f}, {-0.85f, -1.2f}, {0.85f, -1.2f}}) {
            GameObject& mount = GameObject::Create("mount");
            mount.GetTransform().SetParent(&car.GetTransform(), false);
            // Set after parenting, so the offset is measured from the car wherever it stands. The
            // wheel hangs 0.3 lower, which puts its centre 0.4 above the car's origin.
            mount.GetTransform().SetLocalPosition({x, 0.7f, z});
            GameObject& wheel = GameObject::Create("wheel");
            wheel.GetTransform().SetParent(&mount.GetTransform(), false);
            wheel.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
            VehicleWheel& part = wheel.AddComponent<VehicleWheel>();
            part.steered = z > 0.0f;
            part.handbrake = z < 0.0f;
        }
        // The root comes last, when the rigidbody and all four wheels are already in place.
        return car.AddComponent<VehicleRoot>();
    }

    static Vector3 Where(const VehicleRoot& car) { return car.GetTransform().Position(); }
};

TEST_F(VehicleScene, ACarRestsOnItsWheelsAndDrivesForwardOnTheAccelerator) {
    Floor();
    VehicleRoot& car = Car({0.0f, 0.2f, 0.0f});
    // After two seconds an origin above -0.2 means the box's underside is higher than 0.45, far
    // from lying on the floor.
    Steps(100);
    // The springs carry the body: its box clears the ground.
    EXPECT_GT(Where(car).y, -0.2f);
    EXPECT_NEAR(car.Speed(), 0.0f, 0.1f);
    for (const VehicleWheel* wheel : car.Wheels()) {
        EXPECT_TRUE(wheel->Grounded());
    }
    car.SetAccel(1.0f);
    Steps(100);
    EXPECT_GT(Where(car).z, 8.0f) << "two seconds of gas";
    EXPECT_NEAR(Where(car).x, 0.0f, 0.3f);
    EXPECT_GT(car.Speed(), 5.0f);
    EXPECT_NEAR(car.SqrSpeed(), car.Speed() * car.Speed(), 1.0f);
}

TEST_F(VehicleScene, SteeringRightTurnsRightAndTheBrakeStopsThenReverses) {
    Floor();
    VehicleRoot& car = Car({0.0f, 0.2f, -10.0f});
    Steps(50);
    car.SetAccel(1.0f);
    car.SetSteer(1.0f);
    Steps(75);
    EXPECT_GT(Where(car).x, 1.0f) << "steering 1 is to the right (+x)";
    car.SetAccel(0.0f);
    car.SetSteer(0.0f);
    car.SetBrake(1.0f);
    // Three seconds cover both phases: the brake first uses up the forward speed, then drives
    // backwards. Speed is signed, so reversing reads as negative.
    Steps(150);
    EXPECT_LT(car.Speed(), -0.5f) << "once stopped, the brake pedal backs the car up";
}

TEST_F(VehicleScene, InputsOutsideTheirRangesAreClampedAndNoNumbersCountAsZero) {
    VehicleRoot& car = Car({0.0f, 0.2f, 0.0f});
    car.SetAccel(3.0f);
    car.SetSteer(-7.0f);
    // NaN fails every comparison, so a plain clamp would let it through; it has to be caught
    // separately and become 0.
    car.SetBrake(std::nanf(""));
    car.SetHandbrake(-1.0f);
    EXPECT_EQ(car.AccelInput(), 1.0f);
    EXPECT_EQ(car.SteerInput(), -1.0f);
    EXPECT_EQ(car.BrakeInput(), 0.0f);
    EXPECT_EQ(car.HandbrakeInput(), 0.0f);
}

TEST_F(VehicleScene, AnUnpoweredCarHasNoWheelsAndSettlesOnItsBody) {
    Floor();
    VehicleRoot& car = Car({0.0f, 0.2f, 0.0f});
    // A disabled root lists no wheels, so nothing holds the body up and the accelerator set next
    // must not move it along z.
    car.SetEnabled(false);
    car.SetAccel(1.0f);
    Steps(100);
    EXPECT_TRUE(car.Wheels().empty());
    EXPECT_NEAR(Where(car).y, -0.65f, 0.05f) << "the body box lies on the floor";
    EXPECT_NEAR(Where(car).z, 0.0f, 0.05f);
}

TEST_F(VehicleScene, ACarLeftOnItsRoofIsSetBackOnItsWheelsButOneThatSlidesOnIsLeftAlone) {
    Floor();
    VehicleRoot& car = Car({0.0f, 1.5f, 0.0f});
    // Upside down, the box centre lies 1 below the origin, at 0.5, so the box starts only 0.15
    // above the floor. The yaw of 30 is what recovery must preserve.
    car.GetTransform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 180.0f));
    Steps(50);
    EXPECT_LT(Vector3::Dot(car.GetTransform().Up(), Vector3::Up), 0.0f) << "it lies on its roof";
    // The division turns the waiting time into steps. The 60 extra steps, 1.2 s, let the car drop
    // back and settle on its wheels.
    Steps(static_cast<int>(car.recoverAfterSeconds / 0.02f) + 60);
    EXPECT_GT(Vector3::Dot(car.GetTransform().Up(), Vector3::Up), 0.95f) << "back on its wheels";
    // DeltaAngle compares across the wrap at 360, so a yaw just below 360 is not taken for a large
    // error.
    EXPECT_NEAR(Mathf::DeltaAngle(car.GetTransform().EulerAngles().y, 30.0f), 0.0f, 5.0f) << "facing its way";
    for (const VehicleWheel* wheel : car.Wheels()) {
        EXPECT_TRUE(wheel->Grounded());
    }
    // On its roof but still sliding fast, it is not yet stuck.
    car.GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
    Steps(1);
    for (int step = 0; step < static_cast<int>(car.recoverAfterSeconds / 0.02f) + 10; ++step) {
        // The sideways speed is renewed before each step because friction would otherwise stop the
        // car and let the recovery begin. The vertical speed is passed through so that gravity
        // still acts.
        car.Body()->SetVelocity({6.0f, car.Body()->Velocity().y, 0.0f});
        Steps(1);
    }
    EXPECT_LT(Vector3::Dot(car.GetTransform().Up(), Vector3::Up), 0.0f);
}

} // namespace
} // namespace ruckus
