/*
 * Holds the colour and hit-test defaults that drawn widgets share.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void Graphic::Describe(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("RaycastTarget", RaycastTarget);
}

// Alpha multiplies too: 0.8 under a tint of 0.5 draws at 0.4.
engine::Color Graphic::DrawnColor() const {
    return {Color.r * m_tint.r, Color.g * m_tint.g, Color.b * m_tint.b, Color.a * m_tint.a};
}

bool Graphic::HitTest(Vector2 local, const UiRect& rect) const {
    return rect.Contains(local);
}

} // namespace engine
