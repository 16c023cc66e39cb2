#include "weapons/PooledObject.h"

#include "platform/content/ComponentType.h"
#include "platform/pool/ObjectPool.h"

namespace ruckus {

namespace {

const ComponentType<PooledObject> type{"PooledObject"};

} // namespace

void PooledObject::OnRecycle() {
    GameObject& object = GetGameObject();
    ObjectPool& pool = ObjectPool::Current();
    if (pool.IsPooled(object)) {
        pool.Recycle(object);
    } else {
        // Placed in the map rather than taken from a pool: it simply goes out of play.
        object.SetActive(false);
    }
}

} // namespace ruckus
