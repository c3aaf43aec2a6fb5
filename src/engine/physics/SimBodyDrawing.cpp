// How a simulated body is drawn between its physics steps.
#include "engine/physics/SimBody.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

// Kinematic bodies are moved by game code, and a nested body moves with its parent's drawn pose.
bool SimBody::Drawable() const {
    return Body() && m_inWorld && !m_builtKinematic && !m_nested && m_rigidbody->Interpolate();
}

void SimBody::Draw(float fraction) {
    if (!Drawable()) {
        return;
    }
    Vector3 position;
    Quaternion rotation;
    ObjectPose(position, rotation);
    if (position == m_drawFromPosition && rotation == m_drawFromRotation) {
        return; // at rest, or teleported: the simulated pose is the one to show
    }
    if (!Hold()) {
        return;
    }
    Transform& transform = ObjectTransform();
    transform.SetPositionAndRotation(Lerp(m_drawFromPosition, position, fraction),
                                     Slerp(m_drawFromRotation, rotation, fraction));
    m_drawnVersion = transform.Version();
}

void SimBody::RestartDrawing(bool position, bool rotation) {
    Vector3 newPosition;
    Quaternion newRotation;
    ObjectPose(newPosition, newRotation);
    if (position) {
        m_drawFromPosition = newPosition;
    }
    if (rotation) {
        m_drawFromRotation = newRotation;
    }
}

void SimBody::DrawAt(Vector3 position) {
    if (!Body() || !m_inWorld || !Hold()) {
        return;
    }
    Transform& transform = ObjectTransform();
    transform.SetPosition(position);
    m_drawnVersion = transform.Version();
}

bool SimBody::Hold() {
    const Transform& transform = ObjectTransform();
    if (m_drawn) {
        return transform.Version() == m_drawnVersion;
    }
    if (transform.Version() != m_version) {
        return false; // game code moved it: the next step takes that over as a teleport
    }
    m_heldPosition = transform.LocalPosition();
    m_heldRotation = transform.LocalRotation();
    m_drawn = true;
    return true;
}

void SimBody::Undraw() {
    if (!m_drawn) {
        return;
    }
    m_drawn = false;
    Transform& transform = ObjectTransform();
    if (transform.Version() == m_drawnVersion) {
        transform.RestoreLocalPose(m_heldPosition, m_heldRotation);
        RecordVersion();
    }
}

} // namespace engine
