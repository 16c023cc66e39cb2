/*
 * Animates the wheels of a car that another client owns. Awake collects the wheels and gives each
 * a roll angle, so it must run before Update, which rolls them by the speed and steers the front
 * ones each frame. When physics is switched off, OnPhysicsToggle brings the wheels to the height
 * of wheelPivot.
 */
#include "vehicles/CarCloneAssist.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/VehicleWheel.h"
#include "vehicles/CarController.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<CarCloneAssist> type{"CarCloneAssist",
                                         {Field("FrontWheelBodyes", &CarCloneAssist::FrontWheelBodyes),
                                          Field("BackWheelBodies", &CarCloneAssist::BackWheelBodies),
                                          Field("wheelPivot", &CarCloneAssist::wheelPivot)}};

/// The wheel below a mount: the object the vehicle physics places.
Ref<Transform> WheelUnder(const Ref<Transform>& mount) {
    if (!mount || mount->ChildCount() == 0) {
        return {};
    }
    return Ref<Transform>(mount->GetChild(0));
}

float TireRadius(const Transform& wheel) {
    const VehicleWheel* physics = wheel.GetGameObject().GetComponent<VehicleWheel>();
    // The fallback also covers a radius of 0, which TurnWheel would otherwise divide by.
    return physics != nullptr && physics->TireRadius() > 0.0f ? physics->TireRadius() : 0.4f;
}

} // namespace

void CarCloneAssist::Awake() {
    const CarController* car = GetComponent<CarController>();
    if (car == nullptr) {
        return;
    }
    if (!wheelPivot) {
        wheelPivot = car->wheelPivot;
    }
    // Lists set in the content win; the search runs just when both are empty.
    if (FrontWheelBodyes.empty() && BackWheelBodies.empty()) {
        FindWheels(*car);
    }
    // Front wheels come first, then back ones: with two of each, the back wheels use angles 2 and
    // 3. Update counts the same way, so the lists must not grow afterwards.
    rollDegrees.assign(FrontWheelBodyes.size() + BackWheelBodies.size(), 0.0f);
}

void CarCloneAssist::FindWheels(const CarController& car) {
    for (const Ref<Transform>& mount : car.FrontWheelPivots) {
        if (Ref<Transform> wheel = WheelUnder(mount)) {
            FrontWheelBodyes.push_back(wheel);
        }
    }
    for (const Ref<Transform>& mount : car.BackWheelPivots) {
        if (Ref<Transform> wheel = WheelUnder(mount)) {
            BackWheelBodies.push_back(wheel);
        }
    }
}

float CarCloneAssist::SignedSpeed() const {
    // A NaN here would enter the stored roll angle and never leave it, so such a speed counts as
    // standing still.
    if (!std::isfinite(speed)) {
        return 0.0f;
    }
    // The field is read as a squared speed that keeps its sign: -36 gives -6. The root needs the
    // absolute value.
    const float magnitude = std::sqrt(std::abs(speed));
    return speed < 0.0f ? -magnitude : magnitude;
}

void CarCloneAssist::Update() {
    const CarController* car = GetComponent<CarController>();
    if (car == nullptr || car->IsMine()) {
        return;
    }
    const float frameSeconds = Time::DeltaTime();
    const float yaw = std::clamp(steer, -1.0f, 1.0f) * SteerDegrees;
    size_t index = 0;
    for (const Ref<Transform>& wheel : FrontWheelBodyes) {
        if (wheel) {
            TurnWheel(*wheel, rollDegrees[index], yaw, frameSeconds);
        }
        // Counts missing wheels too, so the others keep their own angles.
        ++index;
    }
    for (const Ref<Transform>& wheel : BackWheelBodies) {
        if (wheel) {
            TurnWheel(*wheel, rollDegrees[index], 0.0f, frameSeconds);
        }
        ++index;
    }
}

void CarCloneAssist::TurnWheel(Transform& wheel, float& rolled, float yaw, float frameSeconds) {
    // A wheel that rolls without slipping turns by distance over radius; its axle is its x axis.
    const float turn = SignedSpeed() * frameSeconds / TireRadius(wheel) * Mathf::Rad2Deg;
    // Keeps the angle small, since a float loses precision as it grows: 350 plus 28.6 becomes
    // 18.6.
    rolled = std::fmod(rolled + turn, 360.0f);
    // The roll applies first and the steering after it, so the axle turns with the steering.
    wheel.SetLocalRotation(Quaternion::AngleAxis(yaw, Vector3::Up) *
                           Quaternion::AngleAxis(rolled, Vector3::Right));
}

void CarCloneAssist::OnPhysicsToggle(bool enabled) {
    if (enabled || !wheelPivot) {
        return;
    }
    const Transform& car = GetTransform();
    // Measured in the car's own space, so the wheels also line up on a tilted car.
    const float height = car.InverseTransformPoint(wheelPivot->Position()).y;
    for (auto* wheels : {&FrontWheelBodyes, &BackWheelBodies}) {
        for (const Ref<Transform>& wheel : *wheels) {
            if (!wheel) {
                continue;
            }
            Vector3 local = car.InverseTransformPoint(wheel->Position());
            local.y = height;
            wheel->SetPosition(car.TransformPoint(local));
        }
    }
}

} // namespace ruckus
