#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"

namespace engine {

class FieldVisitor;
class RectTransform;

// A RectTransform's placing fields, as a set one layout can swap for another.
struct RectLayout {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};
    Vector2 AnchoredPosition{0.0f, 0.0f};

    void Describe(FieldVisitor& v);
    static RectLayout Of(const RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
};

// One widget, two shapes of screen: the RectTransform's own fields on wide screens, Portrait on screens
// narrower than PortraitBelowAspect (width over height), switched only when the shape crosses it, so
// tweens of the fields keep working in between. MaxSize caps the rectangle (canvas units, 0 for none),
// centred on where it would have been: a menu column that does not sprawl across a wide window.
class AdaptiveLayout : public Component {
    ENGINE_COMPONENT(AdaptiveLayout)

public:
    bool HasPortrait = false;
    RectLayout Portrait;
    float PortraitBelowAspect = 1.0f;
    Vector2 MaxSize{0.0f, 0.0f};

    void Describe(FieldVisitor& v) override;

    // The layout pass calls it before placing the rectangle on a screen of this size.
    void Adapt(RectTransform& rect, Vector2 screenPixels);
    bool IsPortrait() const { return m_portrait; }

private:
    RectLayout m_landscape;
    bool m_captured = false;
    bool m_portrait = false;
};

} // namespace engine
