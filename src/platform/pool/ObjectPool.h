#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <unordered_map>
#include <vector>

namespace ruckus {

class TemplateRef;
class Transform;

/// Keeps inactive copies of templates so that short-lived objects (projectiles, hit effects,
/// floating texts) are reused instead of created and destroyed. One pool per template, per engine:
///
///     ObjectPool& pool = ObjectPool::Current();
///     pool.CreatePool(*bulletTemplate, 20);
///     GameObject* bullet = pool.Spawn(*bulletTemplate, muzzle, rotation);
///     ...
///     pool.Recycle(*bullet);
///
/// A taken copy is activated (OnEnable runs, Start does not run again); a returned one is
/// deactivated, which ends its routines. Copies that someone destroys are simply forgotten.
class ObjectPool {
public:
    static ObjectPool& Current();

    /// Makes sure the template's pool holds at least initialSize copies (inactive).
    void CreatePool(const GameObject& original, int initialSize);
    /// The same for a template named in content; false (logged) when it cannot be loaded.
    bool CreatePool(const TemplateRef& original, int initialSize);

    /// Takes an inactive copy (a new one when none is left; it stays in the pool afterwards),
    /// places it and activates it. The pool is created on first use.
    GameObject& Spawn(const GameObject& original, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
    /// Null (logged) when the template cannot be loaded.
    GameObject* Spawn(const TemplateRef& original, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);

    /// Deactivates a copy and makes it available again. An object that no pool made, or one
    /// already returned, is left alone with a log line; the result says whether it was taken back.
    bool Recycle(GameObject& object);

    /// The object is a copy that one of the pools made (waiting or taken).
    bool IsPooled(const GameObject& object) const;
    /// The object is waiting in its pool, inactive.
    bool IsInPool(const GameObject& object) const;
    /// Live copies of the template, waiting or taken.
    int CountAll(const GameObject& original) const;
    /// Copies of the template waiting to be taken.
    int CountInactive(const GameObject& original) const;

private:
    struct Pool {
        Ref<GameObject> original;
        std::vector<Ref<GameObject>> all;
        std::vector<Ref<GameObject>> waiting;
    };

    Pool& PoolOf(const GameObject& original);
    const Pool* FindPool(const GameObject& original) const;
    /// Adopts a new copy of the pool's template.
    GameObject& MakeCopy(Pool& pool, GameObject& copy);
    GameObject* TakeWaiting(Pool& pool);
    static void Prune(std::vector<Ref<GameObject>>& objects);
    static int CountLive(const std::vector<Ref<GameObject>>& objects);
    static bool Contains(const std::vector<Ref<GameObject>>& objects, const GameObject& object);

    /// By the template's instance id.
    std::unordered_map<int, Pool> pools;
    /// Copy's instance id -> its template's instance id.
    std::unordered_map<int, int> owners;
};

} // namespace ruckus
