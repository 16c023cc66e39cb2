/*
 * Remembers the object's scale when it starts, sets it to zero and brings it back in proportion to
 * the time elapsed.
 */
#include "character/LifeHeart.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<LifeHeart> type{"LifeHeart"};

} // namespace

void LifeHeart::Start() {
    StartRoutine(Grow());
}

Routine LifeHeart::Grow() {
    Transform& transform = GetTransform();
    const Vector3 full = transform.LocalScale();
    transform.SetLocalScale(Vector3::Zero);
    float elapsed = 0.0f;
    while (elapsed < GrowSeconds) {
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        // The cap makes the last frame land exactly on the full scale: at 2.03 s the factor is 1,
        // not 1.015.
        transform.SetLocalScale(full * (std::min(elapsed, GrowSeconds) / GrowSeconds));
    }
}

} // namespace ruckus
