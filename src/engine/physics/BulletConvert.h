#pragma once

#include "engine/math/Types.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace engine {

// Conversions between engine math and Bullet's; both use the same axes and the same formulas.
btVector3 ToBullet(Vector3 v);
btQuaternion ToBullet(Quaternion q);
btTransform ToBullet(Vector3 position, Quaternion rotation);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

} // namespace engine
