#pragma once

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace ruckus {

/// Deletes Bullet objects from code that sees only their forward declarations.
struct BulletDelete {
    void operator()(btCollisionObject* object) const;
    void operator()(btCollisionShape* shape) const;
};

template <class T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

} // namespace ruckus
