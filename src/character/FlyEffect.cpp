/*
 * Recomputes the object's height each frame as a sine of game time about the height stored in
 * Start, while the turn adds up frame by frame.
 */
#include "character/FlyEffect.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<FlyEffect> type{"FlyEffect",
                                    {Field("amplitude", &FlyEffect::amplitude),
                                     Field("speed", &FlyEffect::speed),
                                     Field("rotationSpeed", &FlyEffect::rotationSpeed)}};

} // namespace

void FlyEffect::Start() {
    startHeight = GetTransform().Position().y;
}

void FlyEffect::Update() {
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    // Built from startHeight, not from the current y, so no drift gathers over time; with
    // amplitude 0.5 the object stays within half a unit of its start.
    position.y = startHeight + std::sin(Time::GameTime() * speed) * amplitude;
    transform.SetPosition(position);
    transform.Rotate(Vector3::Up, rotationSpeed * Time::DeltaTime(), Space::World);
}

} // namespace ruckus
