/*
 * Lays flat boxes on the ground behind the back wheels while the car's engine sound reports
 * skidding. LateUpdate decides for each wheel whether a strip is due, and Lay finds the ground and
 * places one box from a ring shared by all the wheels. The laying flag and last position of a
 * wheel tell Lay whether to join the strip to the one before or to start a new trail.
 */
#include "vehicles/CarTyreMarks.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/CarCloneAssist.h"
#include "vehicles/CarController.h"
#include "vehicles/CarEngineSound.h"

namespace ruckus {

namespace {

const ComponentType<CarTyreMarks> type{
    "CarTyreMarks",
    {Field("markCount", &CarTyreMarks::markCount), Field("markLength", &CarTyreMarks::markLength),
     Field("groundLayers", &CarTyreMarks::groundLayers), Field("color", &CarTyreMarks::color)}};

/// How far below a wheel's centre, beyond its radius, the ground may lie for a mark.
constexpr float kReach = 0.4f;
/// Over the ground, so the strip does not flicker into it.
constexpr float kLift = 0.02f;

} // namespace

void CarTyreMarks::Start() {
    // The holder is an object of its own, not a child of the car, so OnDestroy has to remove it
    // explicitly.
    GameObject& made = GameObject::Create(Name() + " tyre marks");
    holder = Ref<GameObject>(made);
}

void CarTyreMarks::OnDestroy() {
    if (GameObject* marksHolder = holder.Get()) {
        Object::Destroy(*marksHolder);
    }
}

void CarTyreMarks::LateUpdate() {
    const CarEngineSound* sound = GetComponent<CarEngineSound>();
    const CarCloneAssist* wheels = GetComponent<CarCloneAssist>();
    // A count of zero must stop here, since Lay divides by markCount to step round the ring.
    if (wheels == nullptr || markCount <= 0) {
        return;
    }
    const bool sliding = sound != nullptr && sound->Skidding();
    const size_t count = wheels->BackWheelBodies.size();
    lastLaid.resize(count);
    laying.resize(count, false);
    for (size_t wheel = 0; wheel < count; ++wheel) {
        const Transform* body = wheels->BackWheelBodies[wheel].Get();
        if (!sliding || body == nullptr) {
            // Ending the trail here keeps the next slide from drawing one long strip across the
            // gap.
            laying[wheel] = false;
            continue;
        }
        const Vector3 at = body->Position();
        // The first strip of a slide comes at once. After it, with markLength 0.45, a wheel that
        // has moved 0.3 m waits and one that has moved 0.45 m lays again.
        if (laying[wheel] && (at - lastLaid[wheel]).Magnitude() < markLength) {
            continue;
        }
        Lay(wheel, *body);
    }
}

void CarTyreMarks::Lay(size_t wheel, const Transform& body) {
    const VehicleWheel* tyre = body.GetGameObject().GetComponent<VehicleWheel>();
    const float radius = tyre != nullptr ? tyre->TireRadius() : 0.4f;
    const float width = tyre != nullptr ? tyre->TireWidth() : 0.3f;
    RaycastHit ground;
    // The ray starts at the wheel's centre, so a radius of 0.4 finds ground down to 0.8 m. A wheel
    // higher than that ends its trail.
    if (!holder || !Physics::Raycast(body.Position(), Vector3::Down, ground, radius + kReach,
                                     LayerMask(groundLayers), QueryTriggers::Ignore)) {
        laying[wheel] = false;
        return;
    }
    if (marks.size() < static_cast<size_t>(markCount)) {
        GameObject& strip = GameObject::Create("TyreMark");
        strip.GetTransform().SetParent(&holder->GetTransform(), false);
        MeshRenderer& look = strip.AddComponent<MeshRenderer>();
        look.shape = PrimitiveType::Box;
        look.color = color;
        marks.push_back(Ref<GameObject>(strip));
    }
    // While the ring fills, this picks the strip just added. With markCount 3 the indices run 0,
    // 1, 2 and then 0 again, which moves the oldest strip.
    GameObject* strip = marks[nextMark % marks.size()].Get();
    nextMark = (nextMark + 1) % static_cast<size_t>(markCount);
    if (strip == nullptr) {
        return;
    }
    // From where the wheel laid its last strip to where it is, flat on the ground; a first strip
    // lies along the car.
    Vector3 along = laying[wheel]
                        ? Vector3::ProjectOnPlane(body.Position() - lastLaid[wheel], ground.normal)
                        : Vector3::ProjectOnPlane(GetTransform().Forward(), ground.normal) * markLength;
    // A direction of almost no length gives LookRotation nothing to face, so the car's forward
    // stands in.
    if (along.SqrMagnitude() < 1e-6f) {
        along = GetTransform().Forward() * markLength;
    }
    Transform& place = strip->GetTransform();
    // The box is placed by its centre, so half the length is taken off: a 0.45 m strip is centred
    // 0.225 m behind the point under the wheel.
    place.SetPositionAndRotation(ground.point + ground.normal * kLift - along * 0.5f,
                                 Quaternion::LookRotation(along, ground.normal));
    place.SetLocalScale({width, 0.01f, along.Magnitude()});
    lastLaid[wheel] = body.Position();
    laying[wheel] = true;
}

} // namespace ruckus
