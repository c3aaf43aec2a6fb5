#include "engine/ui/ScrollRect.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {
constexpr float kRestingSpeed = 1.0f; // viewport units per second below which coasting stops
} // namespace

void ScrollRect::Describe(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Viewport", Viewport);
    v.Field("Horizontal", Horizontal);
    v.Field("Vertical", Vertical);
    v.Field("Inertia", Inertia);
    v.Field("DecelerationRate", DecelerationRate);
    v.Field("ScrollSensitivity", ScrollSensitivity);
}

RectTransform* ScrollRect::ViewRect() const {
    return Viewport ? Viewport.Get() : GetComponent<RectTransform>();
}

UiRect ScrollRect::ContentBounds() const {
    const UiRect rect = Content->Rect();
    return {Content->LocalPosition() + rect.Min, rect.Size};
}

Vector2 ScrollRect::ScreenToViewDelta(Vector2 screenDelta) const {
    const glm::mat3& toScreen = ViewRect()->Placement().ToScreen;
    const glm::mat2 linear{Vector2(toScreen[0]), Vector2(toScreen[1])};
    if (std::abs(glm::determinant(linear)) < 1e-9f) {
        return Vector2(0.0f);
    }
    return glm::inverse(linear) * screenDelta;
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!Content || !ViewRect()) {
        return;
    }
    Content->AnchoredPosition += Vector2(Horizontal ? delta.x : 0.0f, Vertical ? delta.y : 0.0f);
}

glm::bvec2 ScrollRect::Clamp() {
    glm::bvec2 moved(false);
    if (!Content || !ViewRect()) {
        return moved;
    }
    const UiRect view = ViewRect()->Rect();
    const UiRect bounds = ContentBounds();
    Vector2 offset{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? Horizontal : Vertical)) {
            continue;
        }
        if (bounds.Size[axis] <= view.Size[axis]) {
            // Short content sits at the start of the list: its left, or its top.
            offset[axis] = axis == 0 ? view.Min.x - bounds.Min.x : view.Max().y - bounds.Max().y;
        } else if (bounds.Min[axis] > view.Min[axis]) {
            offset[axis] = view.Min[axis] - bounds.Min[axis];
        } else if (bounds.Max()[axis] < view.Max()[axis]) {
            offset[axis] = view.Max()[axis] - bounds.Max()[axis];
        }
        moved[axis] = std::abs(offset[axis]) > 1e-4f;
    }
    Content->AnchoredPosition += offset;
    return moved;
}

void ScrollRect::LateUpdate() {
    const float dt = GetWorld().GetClock().UnscaledDeltaTime;
    if (m_dragging) {
        if (dt > 0.0f) {
            m_velocity = glm::mix(m_velocity, m_dragMoved / dt, 0.5f);
        }
    } else if (Inertia && glm::length(m_velocity) > kRestingSpeed) {
        MoveContent(m_velocity * dt);
        m_velocity *= std::pow(DecelerationRate, dt);
    } else {
        m_velocity = Vector2(0.0f);
    }
    m_dragMoved = Vector2(0.0f);
    const glm::bvec2 moved = Clamp();
    for (int axis = 0; axis < 2; ++axis) {
        if (moved[axis]) {
            m_velocity[axis] = 0.0f;
        }
    }
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    m_dragging = true;
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const Vector2 delta = ScreenToViewDelta(data.Delta);
    MoveContent(delta);
    m_dragMoved += delta;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // Wheel up shows what is above, so the content moves down.
    MoveContent(-data.ScrollDelta * ScrollSensitivity);
    Clamp();
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!Content || !ViewRect()) {
        return Vector2(0.0f);
    }
    const UiRect view = ViewRect()->Rect();
    const UiRect bounds = ContentBounds();
    Vector2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.Size[axis] - view.Size[axis];
        position[axis] =
            room > 1e-4f ? (view.Min[axis] - bounds.Min[axis]) / room : (axis == 0 ? 0.0f : 1.0f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!Content || !ViewRect()) {
        return;
    }
    const UiRect view = ViewRect()->Rect();
    const UiRect bounds = ContentBounds();
    const Vector2 room = glm::max(bounds.Size - view.Size, Vector2(0.0f));
    const Vector2 wantedMin = view.Min - position * room;
    MoveContent(wantedMin - bounds.Min);
    m_velocity = Vector2(0.0f);
}

} // namespace engine
