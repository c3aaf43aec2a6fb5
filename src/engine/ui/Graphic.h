#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;

// Something a canvas draws over its object's rectangle (the parent's, for an object without a
// RectTransform), in hierarchy order. Raycast targets catch pointers, visible or not.
class Graphic : public Component {
public:
    engine::Color Color;
    bool RaycastTarget = true;

    void Describe(FieldVisitor& v) override;

    // Multiplies Color when drawn; buttons and toggles show their state with it without touching Color.
    engine::Color Tint() const { return m_tint; }
    void SetTint(engine::Color tint) { m_tint = tint; }
    engine::Color DrawnColor() const;

    // The UI system sets the placement, alpha and clip first.
    virtual void Populate(UiMesh& mesh) = 0;
    // Whether a point inside the rectangle (in the graphic's own units) is on the graphic.
    virtual bool HitTest(Vector2 local, const UiRect& rect) const;

private:
    engine::Color m_tint;
};

} // namespace engine
