/*
 * Steps towards the current point each frame, turns along what is left of the way and, once within
 * Reached, goes on to the next index, from the last back to the first.
 */
#include "actors/ChickenPatrol.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace ruckus {

namespace {

const ComponentType<ChickenPatrol> type{"ChickenPatrol",
                                        {Field("points", &ChickenPatrol::points),
                                         Field("speed", &ChickenPatrol::speed),
                                         Field("rotationSpeed", &ChickenPatrol::rotationSpeed)}};

} // namespace

void ChickenPatrol::Update() {
    if (points.empty()) {
        return;
    }
    // The index is public and the list can have any length, so one outside it starts over: 5 with
    // 3 points becomes 0.
    currentPoint = currentPoint >= 0 && currentPoint < static_cast<int>(points.size()) ? currentPoint : 0;
    const Transform* point = points[static_cast<size_t>(currentPoint)].Get();
    // Skipping one empty entry per frame means a list of nothing but empty entries cannot loop
    // here for ever.
    if (point == nullptr) {
        currentPoint = (currentPoint + 1) % static_cast<int>(points.size());
        return;
    }
    Transform& transform = GetTransform();
    const Vector3 goal = point->Position();
    transform.SetPosition(Vector3::MoveTowards(transform.Position(), goal, speed * Time::DeltaTime()));
    const Vector3 direction = goal - transform.Position();
    // Exactly on the point there is no direction to look in, so the facing stays.
    if (direction.SqrMagnitude() > 0.0f) {
        transform.SetRotation(Quaternion::Slerp(transform.Rotation(), Quaternion::LookRotation(direction),
                                                rotationSpeed * Time::DeltaTime()));
    }
    if (Vector3::Distance(transform.Position(), goal) < Reached) {
        currentPoint = (currentPoint + 1) % static_cast<int>(points.size());
    }
}

} // namespace ruckus
