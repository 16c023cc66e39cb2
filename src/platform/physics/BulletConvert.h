#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace ruckus {

// Both sides use the same component order and the same rotation formula, so conversion is a copy.
btVector3 ToBullet(Vector3 v);
btQuaternion ToBullet(Quaternion q);
btTransform ToBullet(Vector3 position, Quaternion rotation);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

} // namespace ruckus
