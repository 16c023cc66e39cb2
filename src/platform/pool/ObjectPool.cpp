/*
 * Reuses objects by keeping, for each original, a pool of the copies made from it. Spawn takes a
 * waiting copy or makes a new one, and Recycle switches a copy off and returns it to the waiting
 * list. Pools are keyed by the original's instance id, and owners maps each copy's id to that key,
 * which is how Recycle finds the right pool. Copies can be destroyed elsewhere, so the lists are
 * pruned or counted with empty references left out.
 */
#include "platform/pool/ObjectPool.h"

#include "platform/content/TemplateRef.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace ruckus {

ObjectPool& ObjectPool::Current() {
    return EngineLocal<ObjectPool>();
}

// The size counts copies in use as well as waiting ones: with 3 alive, a size of 5 adds 2 and a
// size of 2 adds none. Pruning first keeps destroyed copies out of that count.
void ObjectPool::CreatePool(const GameObject& original, int initialSize) {
    Pool& pool = PoolOf(original);
    Prune(pool.all);
    while (static_cast<int>(pool.all.size()) < initialSize) {
        GameObject& copy = MakeCopy(pool, Object::Instantiate(*pool.original));
        copy.SetActive(false);
        pool.waiting.emplace_back(copy);
    }
}

bool ObjectPool::CreatePool(const TemplateRef& original, int initialSize) {
    GameObject* loaded = original.Get();
    if (loaded == nullptr) {
        Log::Warning("pool", "cannot create a pool of template \"{}\": it does not load", original.Name());
        return false;
    }
    CreatePool(*loaded, initialSize);
    return true;
}

GameObject& ObjectPool::Spawn(const GameObject& original, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    Pool& pool = PoolOf(original);
    GameObject* copy = TakeWaiting(pool);
    if (copy == nullptr) {
        return MakeCopy(pool, Object::Instantiate(original, position, rotation, parent));
    }
    // Only parent, pose and active state are set on a reused copy; whatever else changed during
    // its last use stays. It is activated last, so it does not become active at its old place.
    Transform& transform = copy->GetTransform();
    transform.SetParent(parent, false);
    transform.SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    return *copy;
}

GameObject* ObjectPool::Spawn(const TemplateRef& original, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    GameObject* loaded = original.Get();
    if (loaded == nullptr) {
        Log::Warning("pool", "cannot spawn template \"{}\": it does not load", original.Name());
        return nullptr;
    }
    return &Spawn(*loaded, position, rotation, parent);
}

bool ObjectPool::Recycle(GameObject& object) {
    const auto owner = owners.find(object.InstanceId());
    if (owner == owners.end()) {
        Log::Warning("pool", "\"{}\" was not made by a pool; not taken back", object.Name());
        return false;
    }
    Pool& pool = pools.at(owner->second);
    // A copy listed twice could be handed out by two Spawn calls at once.
    if (Contains(pool.waiting, object)) {
        Log::Warning("pool", "\"{}\" is already back in its pool", object.Name());
        return false;
    }
    object.SetActive(false);
    pool.waiting.emplace_back(object);
    return true;
}

bool ObjectPool::IsPooled(const GameObject& object) const {
    return owners.contains(object.InstanceId());
}

bool ObjectPool::IsInPool(const GameObject& object) const {
    const auto owner = owners.find(object.InstanceId());
    return owner != owners.end() && Contains(pools.at(owner->second).waiting, object);
}

int ObjectPool::CountAll(const GameObject& original) const {
    const Pool* pool = FindPool(original);
    return pool == nullptr ? 0 : CountLive(pool->all);
}

int ObjectPool::CountInactive(const GameObject& original) const {
    const Pool* pool = FindPool(original);
    return pool == nullptr ? 0 : CountLive(pool->waiting);
}

// Creates the pool on first use, whereas FindPool only looks, so counting never adds one. The
// reference is filled in whenever it is empty, and MakeCopy relies on that.
ObjectPool::Pool& ObjectPool::PoolOf(const GameObject& original) {
    Pool& pool = pools[original.InstanceId()];
    if (!pool.original) {
        pool.original = Ref<GameObject>(const_cast<GameObject&>(original));
    }
    return pool;
}

const ObjectPool::Pool* ObjectPool::FindPool(const GameObject& original) const {
    const auto found = pools.find(original.InstanceId());
    return found == pools.end() ? nullptr : &found->second;
}

// Records a new copy in both places; without the owners entry Recycle would refuse it.
GameObject& ObjectPool::MakeCopy(Pool& pool, GameObject& copy) {
    pool.all.emplace_back(copy);
    owners[copy.InstanceId()] = pool.original->InstanceId();
    return copy;
}

// Hands out the copy recycled last. Pruning comes first so that the reference taken from the back
// is not an empty one.
GameObject* ObjectPool::TakeWaiting(Pool& pool) {
    Prune(pool.waiting);
    if (pool.waiting.empty()) {
        return nullptr;
    }
    GameObject* copy = pool.waiting.back().Get();
    pool.waiting.pop_back();
    return copy;
}

void ObjectPool::Prune(std::vector<Ref<GameObject>>& objects) {
    std::erase_if(objects, [](const Ref<GameObject>& ref) { return !ref; });
}

int ObjectPool::CountLive(const std::vector<Ref<GameObject>>& objects) {
    return static_cast<int>(
        std::ranges::count_if(objects, [](const Ref<GameObject>& ref) { return ref.Get() != nullptr; }));
}

bool ObjectPool::Contains(const std::vector<Ref<GameObject>>& objects, const GameObject& object) {
    return std::ranges::any_of(objects, [&object](const Ref<GameObject>& ref) { return ref == &object; });
}

} // namespace ruckus
