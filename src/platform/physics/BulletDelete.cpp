/*
 * Deletes Bullet objects where their full types are known, so the destructors run.
 */
#include "platform/physics/BulletDelete.h"

#include <btBulletCollisionCommon.h>

namespace ruckus {

void BulletDelete::operator()(btCollisionObject* object) const {
    delete object;
}

void BulletDelete::operator()(btCollisionShape* shape) const {
    delete shape;
}

} // namespace ruckus
