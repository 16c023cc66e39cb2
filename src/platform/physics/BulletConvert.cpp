/*
 * Copies vectors and quaternions between the engine's types and Bullet's, component by component.
 */
#include "platform/physics/BulletConvert.h"

#include <LinearMath/btTransform.h>

namespace ruckus {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(Vector3 position, Quaternion rotation) {
    // Bullet takes the rotation first. It is normalized here because the plain quaternion overload
    // copies any length.
    return btTransform(ToBullet(rotation.Normalized()), ToBullet(position));
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace ruckus
