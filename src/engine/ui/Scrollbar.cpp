#include "engine/ui/Scrollbar.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::Describe(FieldVisitor& v) {
    v.Field("Handle", Handle);
    v.Field("Vertical", Vertical);
    v.Field("AutoHide", AutoHide);
}

void Scrollbar::Show(float value, float size) {
    m_value = std::clamp(value, 0.0f, 1.0f);
    m_size = std::clamp(size, 0.0f, 1.0f);
    PlaceHandle();
}

// The handle spans its share of the track, anchored so it needs no sizes of its own.
void Scrollbar::PlaceHandle() const {
    if (!Handle) {
        return;
    }
    const int axis = Vertical ? 1 : 0;
    const float start = m_value * (1.0f - m_size);
    Handle->AnchorMin[axis] = start;
    Handle->AnchorMax[axis] = start + m_size;
    Handle->AnchorMin[1 - axis] = 0.0f;
    Handle->AnchorMax[1 - axis] = 1.0f;
    Handle->SizeDelta = Vector2(0.0f);
    Handle->AnchoredPosition = Vector2(0.0f);
    Handle->GetGameObject().SetActive(!AutoHide || m_size < 0.999f);
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

// The handle follows the finger along the track: a track's free length moves the value from 0 to 1.
void Scrollbar::OnDrag(const PointerEventData& data) {
    const auto* track = GetComponent<RectTransform>();
    if (!track || m_size >= 1.0f) {
        return;
    }
    const int axis = Vertical ? 1 : 0;
    const glm::mat3& toScreen = track->Placement().ToScreen;
    const float pixelsPerUnit = std::abs(toScreen[axis][axis]);
    const float free = track->Rect().Size[axis] * (1.0f - m_size) * pixelsPerUnit;
    if (free <= 0.0f) {
        return;
    }
    Show(m_value + data.Delta[axis] / free, m_size);
    OnValueChanged.NotifyListed(m_value);
}

void Scrollbar::OnEndDrag(const PointerEventData&) {}

} // namespace engine
