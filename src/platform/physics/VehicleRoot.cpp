/*
 * Runs a Bullet raycast vehicle on top of the Rigidbody of the same object. Each FixedUpdate first
 * makes sure the simulation belongs to the current Bullet body, rebuilding it if not, then passes
 * the driver's inputs to Bullet and watches for a flip. LateUpdate carries contact flags and wheel
 * poses back to the wheel objects. Entry i of the wheels list and Bullet's wheel i are the same
 * wheel, so the list changes only in Build and TearDown, together with the vehicle.
 */
#include "platform/physics/VehicleRoot.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleWheel.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<VehicleRoot> type{
    "VehicleRoot",
    {Field("engineForce", &VehicleRoot::engineForce), Field("reverseForce", &VehicleRoot::reverseForce),
     Field("brakeForce", &VehicleRoot::brakeForce), Field("handbrakeForce", &VehicleRoot::handbrakeForce),
     Field("maxSteerAngle", &VehicleRoot::maxSteerAngle),
     Field("reverseBelowSpeed", &VehicleRoot::reverseBelowSpeed),
     Field("groundLayers", &VehicleRoot::groundLayers),
     Field("recoverTiltDegrees", &VehicleRoot::recoverTiltDegrees),
     Field("recoverAfterSeconds", &VehicleRoot::recoverAfterSeconds),
     Field("recoverLift", &VehicleRoot::recoverLift)}};

/// Wheels find the ground with the world's own ray query: solid colliders on the ground layers,
/// never the vehicle's own parts, triggers or characters (a car does not climb onto a person).
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(const PhysicsWorld& world, const Rigidbody& self, uint32_t layers)
        : world(world), self(self), layers(layers) {}

    // Bullet takes a non-null result as a hit and null as a wheel in the air, so the collider
    // returned here serves as the yes.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const Vector3 origin = FromBullet(from);
        const Vector3 along = FromBullet(to) - origin;
        const float length = along.Magnitude();
        // Written as a negation so that a NaN length is turned away along with zero, before the
        // division below.
        if (!(length > 0.0f)) {
            return nullptr;
        }
        const auto accept = [this](const Collider& collider) {
            return !collider.IsTrigger() && collider.AttachedRigidbody() != &self &&
                   dynamic_cast<const CharacterController*>(&collider) == nullptr &&
                   LayerMask(layers).Contains(collider.GetGameObject().Layer());
        };
        RaycastHit hit;
        if (!PhysicsQuery::Raycast(world, origin, along / length, length, accept, hit)) {
            return nullptr;
        }
        result.m_hitPointInWorld = ToBullet(hit.point);
        result.m_hitNormalInWorld = ToBullet(hit.normal);
        // Bullet wants the share of the ray travelled, not metres: a hit at 0.35 on a ray of 0.7
        // gives 0.5.
        result.m_distFraction = hit.distance / length;
        return hit.collider;
    }

private:
    const PhysicsWorld& world;
    const Rigidbody& self;
    uint32_t layers;
};

// Infinities count as no input rather than as the nearest limit: 1.7 becomes 1 in a range of 0 to
// 1, but infinity becomes 0. The test comes first because std::clamp would let a NaN through.
float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

} // namespace

// Defined here, where the Bullet types are complete; the header only declares the classes its
// unique_ptr members hold.
VehicleRoot::VehicleRoot() = default;

VehicleRoot::VehicleRoot(const VehicleRoot& other)
    : ComponentBase(other), engineForce(other.engineForce), reverseForce(other.reverseForce),
      brakeForce(other.brakeForce), handbrakeForce(other.handbrakeForce), maxSteerAngle(other.maxSteerAngle),
      reverseBelowSpeed(other.reverseBelowSpeed), groundLayers(other.groundLayers) {}

// The Bullet world keeps a plain pointer to the vehicle, so it must be taken out of the world
// before the members are destroyed.
VehicleRoot::~VehicleRoot() {
    TearDown();
}

void VehicleRoot::SetAccel(float value) {
    accel = Clamped(value, 0.0f, 1.0f);
}

void VehicleRoot::SetBrake(float value) {
    brake = Clamped(value, 0.0f, 1.0f);
}

void VehicleRoot::SetSteer(float value) {
    steer = Clamped(value, -1.0f, 1.0f);
}

void VehicleRoot::SetHandbrake(float value) {
    handbrake = Clamped(value, 0.0f, 1.0f);
}

// The dot product keeps only the part along the nose: sliding sideways at 5 m/s reads 0 here,
// while SqrSpeed reads 25.
float VehicleRoot::Speed() const {
    const Rigidbody* body = Body();
    return body != nullptr ? Vector3::Dot(body->Velocity(), body->Rotation() * Vector3::Forward) : 0.0f;
}

float VehicleRoot::SqrSpeed() const {
    const Rigidbody* body = Body();
    return body != nullptr ? body->Velocity().SqrMagnitude() : 0.0f;
}

Rigidbody* VehicleRoot::Body() const {
    return GetComponent<Rigidbody>();
}

// The result is ignored: if the body is not in a world yet, FixedUpdate tries again on each step.
void VehicleRoot::OnEnable() {
    EnsureSimulation();
}

void VehicleRoot::OnDisable() {
    TearDown();
}

void VehicleRoot::FixedUpdate() {
    if (EnsureSimulation()) {
        ApplyInputs();
        RecoverFromFlip(Time::FixedDeltaTime());
    }
}

// The time counts only while the vehicle is both tilted and slow; one step that fails either test
// starts it again from 0. With steps of 0.02 s and the default 2.5 s, righting takes about 125
// such steps in a row.
void VehicleRoot::RecoverFromFlip(float stepSeconds) {
    constexpr float kStillSqrSpeed = 1.0f;
    Rigidbody* body = Body();
    if (body == nullptr || body->IsKinematic()) {
        flippedFor = 0.0f;
        return;
    }
    Transform& transform = GetTransform();
    const float tilt = Vector3::Angle(transform.Up(), WorldUp());
    if (tilt <= recoverTiltDegrees || body->Velocity().SqrMagnitude() > kStillSqrSpeed) {
        flippedFor = 0.0f;
        return;
    }
    flippedFor += stepSeconds;
    if (flippedFor < recoverAfterSeconds) {
        return;
    }
    flippedFor = 0.0f;
    // Back on its wheels, facing the way it faced, dropped from a little above the ground.
    transform.SetPositionAndRotation(transform.Position() + WorldUp() * recoverLift,
                                     Quaternion::Euler(0.0f, transform.EulerAngles().y, 0.0f));
    // Moving a dynamic body through its transform keeps its velocity, so without these two calls
    // it would go on sliding or rolling from its new pose.
    body->SetVelocity(Vector3::Zero);
    body->SetAngularVelocity(Vector3::Zero);
}

void VehicleRoot::LateUpdate() {
    if (vehicle != nullptr) {
        PlaceWheels();
    }
}

// The Bullet body's address tells whether the vehicle still fits. The old simulation is torn down
// before a new one is built, since it points at the old body and is still listed in the old world.
bool VehicleRoot::EnsureSimulation() {
    Rigidbody* body = Body();
    btRigidBody* current =
        body != nullptr && body->InWorld() ? btRigidBody::upcast(body->body.get()) : nullptr;
    if (current == nullptr) {
        TearDown();
        return false;
    }
    if (current != chassis) {
        TearDown();
        Build(*body->world, *current);
    }
    return true;
}

// Spring, friction and tyre values, and the ground layers, are copied here, so later changes to
// them wait for the next rebuild. The driven, steered and handbrake flags are read from the wheels
// on every step instead. Wheels disabled at this moment are left out.
void VehicleRoot::Build(PhysicsWorld& target, btRigidBody& body) {
    world = &target;
    chassis = &body;
    raycaster = std::make_unique<WheelRaycaster>(target, *Body(), groundLayers);
    const btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster.get());
    // Our axes: x right, y up, z forward.
    vehicle->setCoordinateSystem(0, 1, 2);
    wheels.clear();
    const Transform& root = GetTransform();
    for (VehicleWheel* wheel : GetComponentsInChildren<VehicleWheel>()) {
        if (!wheel->Enabled()) {
            continue;
        }
        // The suspension hangs from the wheel's mount, its parent.
        const Transform* mount = wheel->GetTransform().Parent();
        const Vector3 anchor = root.InverseTransformPoint(
            mount != nullptr ? mount->Position() : wheel->GetTransform().Position());
        btRaycastVehicle::btVehicleTuning wheelTuning;
        wheelTuning.m_suspensionStiffness = wheel->suspensionStiffness;
        wheelTuning.m_suspensionCompression = wheel->suspensionCompressionDamping;
        wheelTuning.m_suspensionDamping = wheel->suspensionRelaxationDamping;
        // Bullet takes the travel in centimetres: 0.4 m becomes 40.
        wheelTuning.m_maxSuspensionTravelCm = wheel->maxSuspensionTravel * 100.0f;
        wheelTuning.m_frictionSlip = wheel->frictionSlip;
        // The suspension points down and the axle along -x, because Bullet finds the wheel's
        // forward as up cross axle: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), our z.
        btWheelInfo& info =
            vehicle->addWheel(ToBullet(anchor), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              wheel->suspensionRestLength, wheel->tireRadius, wheelTuning, wheel->steered);
        info.m_rollInfluence = wheel->rollInfluence;
        wheels.push_back(wheel);
    }
    // Added last, once the wheels are in place; the world does not own the vehicle, so TearDown
    // has to remove it.
    target.Dynamics().addAction(vehicle.get());
}

// Undoes Build, and does nothing when nothing is built. The vehicle leaves the world before it is
// freed, and is freed before the raycaster it points to.
void VehicleRoot::TearDown() {
    if (vehicle != nullptr && world != nullptr) {
        world->Dynamics().removeAction(vehicle.get());
    }
    // The body may already be gone (its Rigidbody switched off first); only a live one may sleep.
    const Rigidbody* body = chassis != nullptr ? Body() : nullptr;
    if (body != nullptr && body->body != nullptr && btRigidBody::upcast(body->body.get()) == chassis) {
        // ApplyInputs had switched sleeping off. It takes the forced call to undo that, as
        // Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION.
        chassis->forceActivationState(ACTIVE_TAG);
    }
    vehicle.reset();
    raycaster.reset();
    world = nullptr;
    chassis = nullptr;
    for (VehicleWheel* wheel : wheels) {
        // A wheel without a simulation must not go on reporting its last contact.
        wheel->grounded = false;
    }
    wheels.clear();
}

// Needs a built simulation, so it runs only after EnsureSimulation has returned true. The values
// set here stay in Bullet's wheels until the world steps the vehicle.
void VehicleRoot::ApplyInputs() {
    // The wheels push the body from outside the solver's islands: a body asleep would not move.
    // Changes of the body's settings (kinematic, gravity) reset this, so it is kept every step.
    if (chassis->getActivationState() != DISABLE_DEACTIVATION) {
        chassis->forceActivationState(DISABLE_DEACTIVATION);
    }
    const float forward = Speed();
    // Rolling backwards also counts as below the limit, so holding the pedal keeps reversing. At 5
    // m/s forward the same pedal brakes.
    const bool reversing = brake > 0.0f && forward < reverseBelowSpeed;
    // At least 1, so that a vehicle with no driven wheels does not divide by zero.
    const auto driven = static_cast<float>(
        std::max<ptrdiff_t>(1, std::count_if(wheels.begin(), wheels.end(),
                                             [](const VehicleWheel* wheel) { return wheel->driven; })));
    // While reversing, the accelerator is ignored. With four driven wheels, a half-pressed
    // accelerator gives 6000 * 0.5 / 4 = 750 N each, and a full reverse pedal -3000 / 4 = -750 N
    // each.
    const float drive = reversing ? -reverseForce * brake : engineForce * accel;
    const float pedalBrake = reversing ? 0.0f : brakeForce * brake;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const VehicleWheel& wheel = *wheels[static_cast<size_t>(i)];
        vehicle->applyEngineForce(wheel.driven ? drive / driven : 0.0f, i);
        const float locked = wheel.handbrake ? handbrakeForce * handbrake : 0.0f;
        // The stronger brake wins and they do not add up: half pedal (20) with a full handbrake
        // (60) gives 60, not 80.
        vehicle->setBrake(std::max(pedalBrake, locked), i);
        // A positive angle turns the wheel's forward towards +x, the right.
        vehicle->setSteeringValue(wheel.steered ? steer * maxSteerAngle * Mathf::Deg2Rad : 0.0f, i);
    }
}

void VehicleRoot::PlaceWheels() {
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        VehicleWheel& wheel = *wheels[static_cast<size_t>(i)];
        // Placing the wheel clears the contact flag of the last step, so it is read first.
        wheel.grounded = vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
        // True asks for the chassis pose from the body's motion state, if it has one, so the
        // wheels follow the interpolated body.
        vehicle->updateWheelTransform(i, true);
        const btWheelInfo& info = vehicle->getWheelInfo(i);
        const btTransform& pose = info.m_worldTransform;
        wheel.GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                    FromBullet(pose.getRotation()));
    }
}

// Bad values become 0, not the defaults. A recoverAfterSeconds of 0 rights a flipped vehicle on
// the first step that finds it. groundLayers is not checked, since any bit pattern is a valid
// mask.
void VehicleRoot::OnValidate() {
    for (float* value : {&engineForce, &reverseForce, &brakeForce, &handbrakeForce, &maxSteerAngle,
                         &reverseBelowSpeed, &recoverTiltDegrees, &recoverAfterSeconds, &recoverLift}) {
        if (!std::isfinite(*value) || *value < 0.0f) {
            *value = 0.0f;
        }
    }
}

} // namespace ruckus
