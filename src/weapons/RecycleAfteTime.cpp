/*
 * Starts a countdown whenever the object is enabled, so each reuse gets the full time. At the end
 * a pooled object is recycled, and one that no pool owns is destroyed.
 */
#include "weapons/RecycleAfteTime.h"

#include "platform/content/ComponentType.h"
#include "platform/core/RoutineWaits.h"
#include "platform/pool/ObjectPool.h"

namespace ruckus {

namespace {

const ComponentType<RecycleAfteTime> type{"RecycleAfteTime", {Field("time", &RecycleAfteTime::time)}};

} // namespace

void RecycleAfteTime::OnEnable() {
    StartRoutine(Countdown());
}

Routine RecycleAfteTime::Countdown() {
    co_await WaitSeconds{time};
    ObjectPool& pool = ObjectPool::Current();
    if (pool.IsPooled(GetGameObject())) {
        pool.Recycle(GetGameObject());
    } else {
        Object::Destroy(GetGameObject());
    }
}

} // namespace ruckus
