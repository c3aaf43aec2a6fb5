/*
 * Computes the pose shown while the view passes from one camera to another. Each evaluation reads
 * both sides afresh and mixes them by an eased weight of the elapsed time, so cameras that move
 * are still followed. The outgoing side may itself be a blend, which makes a chain that shortens
 * as inner blends end.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/math/VectorMath.h"

namespace engine {

void CameraBlendDefinition::Describe(FieldVisitor& v) {
    v.Field("Style", Style);
    v.Field("Time", Time);
}

float CameraBlendDefinition::Weight(float progress) const {
    const float t = Clamp01(progress);
    switch (Style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseInOut:
        // Flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156.
        return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
        return t * t;
    case CameraBlendStyle::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

void CameraCustomBlend::Describe(FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
    v.Field("Blend", Blend);
}

CameraBlend::CameraBlend(VirtualCameraBase& from, VirtualCameraBase& to, CameraBlendDefinition definition)
    : m_fromCamera(&from), m_to(&to), m_definition(definition), m_lastFrom(from.Pose()), m_lastTo(to.Pose()) {
}

// The argument has been moved from by the time poses are read, so m_lastFrom goes through
// m_fromBlend, which must stay declared before it.
CameraBlend::CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCameraBase& to,
                         CameraBlendDefinition definition)
    : m_fromBlend(std::move(from)), m_to(&to), m_definition(definition), m_lastFrom(m_fromBlend->Evaluate()),
      m_lastTo(to.Pose()) {}

void CameraBlend::Advance(float deltaTime) {
    m_elapsed += deltaTime;
    if (!m_fromBlend) {
        return;
    }
    m_fromBlend->Advance(deltaTime);
    if (m_fromBlend->IsFinished()) {
        // Taken before the inner blend is dropped: if its target is gone, To() is null and
        // FromPose falls back to this pose.
        m_lastFrom = m_fromBlend->Evaluate();
        m_fromCamera = m_fromBlend->To();
        m_fromBlend.reset();
    }
}

float CameraBlend::Progress() const {
    // A Time of zero counts as complete, which also avoids dividing by it.
    return m_definition.Time > 0.0f ? Clamp01(static_cast<float>(m_elapsed / m_definition.Time)) : 1.0f;
}

CameraPose CameraBlend::Evaluate() const {
    return CameraPose::Lerp(FromPose(), ToPose(), m_definition.Weight(Progress()));
}

CameraPose CameraBlend::FromPose() const {
    if (m_fromBlend) {
        m_lastFrom = m_fromBlend->Evaluate();
    } else if (m_fromCamera) {
        m_lastFrom = m_fromCamera->Pose();
    }
    return m_lastFrom;
}

CameraPose CameraBlend::ToPose() const {
    if (m_to) {
        m_lastTo = m_to->Pose();
    }
    return m_lastTo;
}

} // namespace engine
