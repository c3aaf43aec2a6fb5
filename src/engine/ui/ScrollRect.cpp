#include "engine/ui/ScrollRect.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kRestingSpeed = 1.0f;   // viewport units per second below which coasting stops
constexpr float kRestingOffset = 0.05f; // viewport units from a limit or a snap stop that count as there

// The share of a drag that still moves content already pulled `overshoot` past its end: stiffer the
// further it goes, so a pull of a whole viewport moves it about a third of one.
float RubberBand(float overshoot, float viewSize) {
    return 1.0f / (1.0f + 2.0f * std::abs(overshoot) / std::max(viewSize, 1.0f));
}

} // namespace

void ScrollRect::Describe(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Viewport", Viewport);
    v.Field("Horizontal", Horizontal);
    v.Field("Vertical", Vertical);
    v.Field("Inertia", Inertia);
    v.Field("DecelerationRate", DecelerationRate);
    v.Field("ScrollSensitivity", ScrollSensitivity);
    v.Field("Movement", Movement);
    v.Field("Elasticity", Elasticity);
    v.Field("Snap", Snap);
    v.Field("SnapSpeed", SnapSpeed);
    v.Field("HorizontalScrollbar", HorizontalScrollbar);
    v.Field("VerticalScrollbar", VerticalScrollbar);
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

Vector2 ScrollRect::OffsetIntoLimits() const {
    if (!Content || !ViewRect()) {
        return Vector2(0.0f);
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
    }
    return offset;
}

glm::bvec2 ScrollRect::Clamp() {
    const Vector2 offset = OffsetIntoLimits();
    const glm::bvec2 moved(std::abs(offset.x) > 1e-4f, std::abs(offset.y) > 1e-4f);
    if (Content && (moved.x || moved.y)) {
        Content->AnchoredPosition += offset;
    }
    return moved;
}

Vector2 ScrollRect::OffsetToSnap() const {
    const Vector2 limits = OffsetIntoLimits();
    if (Snap == ScrollSnap::None || !Content || limits != Vector2(0.0f)) {
        return limits; // back inside first; snapping is for a list at rest within its ends
    }
    const UiRect view = ViewRect()->Rect();
    const UiRect bounds = ContentBounds();
    Vector2 offset{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis) || bounds.Size[axis] <= view.Size[axis]) {
            continue;
        }
        // Distance scrolled from the start (left, or top), and the stops it may rest at.
        const float scrolled = axis == 0 ? view.Min.x - bounds.Min.x : bounds.Max().y - view.Max().y;
        const float room = bounds.Size[axis] - view.Size[axis];
        float best = 0.0f;
        auto consider = [&](float stop) {
            stop = std::clamp(stop, 0.0f, room);
            best = std::abs(stop - scrolled) < std::abs(best - scrolled) ? stop : best;
        };
        consider(room); // the end of the list is always a stop: the last page or items may be short
        if (Snap == ScrollSnap::Pages) {
            consider(std::round(scrolled / view.Size[axis]) * view.Size[axis]);
        } else {
            for (const Transform* child : Content->GetTransform().Children()) {
                const auto* rect = child->GetGameObject().GetComponent<RectTransform>();
                if (!rect || !child->GetGameObject().ActiveSelf()) {
                    continue;
                }
                const Vector2 at = rect->LocalPosition() + rect->Rect().Min - Content->Rect().Min;
                consider(axis == 0 ? at.x : Content->Rect().Size.y - (at.y + rect->Rect().Size.y));
            }
        }
        // Scrolling further moves the content left (or up).
        offset[axis] = axis == 0 ? scrolled - best : best - scrolled;
    }
    return offset;
}

// Not held: coast, then come to rest inside the limits (at a snap stop when asked) — at once when
// clamped, springing over Elasticity seconds when elastic or snapping.
void ScrollRect::Settle(float dt) {
    if (Inertia && glm::length(m_velocity) > kRestingSpeed) {
        MoveContent(m_velocity * dt);
        m_velocity *= std::pow(DecelerationRate, dt);
    } else {
        m_velocity = Vector2(0.0f);
    }
    const bool coasting = glm::length(m_velocity) > (Snap == ScrollSnap::None ? kRestingSpeed : SnapSpeed);
    const Vector2 limits = OffsetIntoLimits();
    if (Movement == ScrollMovement::Clamped && limits != Vector2(0.0f)) {
        Clamp();
        m_velocity = glm::mix(m_velocity, Vector2(0.0f), glm::notEqual(limits, Vector2(0.0f)));
        return;
    }
    const bool outside = limits != Vector2(0.0f);
    if (coasting && !outside) {
        return;
    }
    const Vector2 offset = OffsetToSnap();
    if (glm::length(offset) <= kRestingOffset) {
        MoveContent(offset);
        return;
    }
    m_velocity = Vector2(0.0f);
    const float share = Elasticity <= 0.0f ? 1.0f : 1.0f - std::exp(-dt * 3.0f / Elasticity);
    MoveContent(offset * share);
}

void ScrollRect::LateUpdate() {
    if (!Content || !ViewRect()) {
        return;
    }
    const float dt = GetWorld().GetClock().UnscaledDeltaTime;
    if (m_dragging) {
        if (dt > 0.0f) {
            m_velocity = glm::mix(m_velocity, m_dragMoved / dt, 0.5f);
        }
        if (Movement == ScrollMovement::Clamped) {
            Clamp();
        }
    } else {
        Settle(dt);
    }
    m_dragMoved = Vector2(0.0f);
    ShowOnScrollbars();
}

void ScrollRect::OnEnable() {
    for (Scrollbar* bar : {HorizontalScrollbar.Get(), VerticalScrollbar.Get()}) {
        if (bar) {
            bar->OnValueChanged += {this, &ScrollRect::OnScrollbarMoved};
        }
    }
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2(0.0f);
    for (Scrollbar* bar : {HorizontalScrollbar.Get(), VerticalScrollbar.Get()}) {
        if (bar) {
            bar->OnValueChanged -= {this, &ScrollRect::OnScrollbarMoved};
        }
    }
}

// Each bar's handle covers the share of the content in view, where it is.
void ScrollRect::ShowOnScrollbars() {
    const UiRect view = ViewRect()->Rect();
    const UiRect bounds = ContentBounds();
    const Vector2 position = NormalizedPosition();
    const Scrollbar* bars[2] = {HorizontalScrollbar.Get(), VerticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = const_cast<Scrollbar*>(bars[axis])) {
            const float shown = bounds.Size[axis] > 0.0f ? view.Size[axis] / bounds.Size[axis] : 1.0f;
            bar->Show(std::clamp(position[axis], 0.0f, 1.0f), std::min(shown, 1.0f));
        }
    }
}

void ScrollRect::OnScrollbarMoved(float) {
    Vector2 position = NormalizedPosition();
    if (HorizontalScrollbar) {
        position.x = HorizontalScrollbar->Value();
    }
    if (VerticalScrollbar) {
        position.y = VerticalScrollbar->Value();
    }
    SetNormalizedPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    m_dragging = true;
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    Vector2 delta = ScreenToViewDelta(data.Delta);
    if (Movement == ScrollMovement::Elastic && Content && ViewRect()) {
        // Past an end, the pull stretches rather than slides.
        const Vector2 overshoot = OffsetIntoLimits();
        const Vector2 view = ViewRect()->Rect().Size;
        for (int axis = 0; axis < 2; ++axis) {
            if (overshoot[axis] != 0.0f) {
                delta[axis] *= RubberBand(overshoot[axis], view[axis]);
            }
        }
    }
    MoveContent(delta);
    m_dragMoved += delta;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // Wheel up shows what is above, so the content moves down. A list that only scrolls sideways
    // takes the ordinary wheel's turn as a sideways one: wheel down shows what is to the right.
    Vector2 wheel = data.ScrollDelta;
    if (Horizontal && !Vertical && wheel.x == 0.0f) {
        wheel = Vector2(-wheel.y, 0.0f);
    }
    MoveContent(-wheel * ScrollSensitivity);
    if (Snap == ScrollSnap::None) {
        Clamp();
    }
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
