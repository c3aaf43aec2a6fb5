/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, component by
 * component and without normalizing anything.
 */
#include "engine/physics/BulletConvert.h"

#include <LinearMath/btTransform.h>

namespace engine {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Quaternion FromBullet(const btQuaternion& q) {
    // Quaternion's constructor takes w first, whereas btQuaternion takes it last.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine
