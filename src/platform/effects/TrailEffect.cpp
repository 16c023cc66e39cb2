/*
 * Records the object's position each frame while playing and drops points by age; after a stop the
 * remaining points run out.
 */
#include "platform/effects/TrailEffect.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace ruckus {

const ComponentType<TrailEffect> TrailEffect::contentType{
    "TrailEffect",
    {Field("duration", &TrailEffect::duration), Field("loop", &TrailEffect::loop),
     Field("playOnEnable", &TrailEffect::playOnEnable), Field("time", &TrailEffect::time)},
    {Method("Play", &TrailEffect::Play), Method("Stop", &TrailEffect::Stop),
     Method("Clear", &TrailEffect::Clear)}};

void TrailEffect::Update() {
    TimedEffect::Update();
    const float step = Time::DeltaTime();
    // Ageing comes before adding, so a new point starts at age 0 and the list stays oldest first.
    for (Point& point : points) {
        point.age += step;
    }
    std::erase_if(points, [this](const Point& point) { return point.age > time; });
    if (IsPlaying()) {
        points.push_back({GetTransform().Position(), 0.0f});
    }
}

} // namespace ruckus
