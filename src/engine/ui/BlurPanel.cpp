#include "engine/ui/BlurPanel.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/VectorMath.h"

namespace engine {

void BlurPanel::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("BlurStrength", BlurStrength);
}

void BlurPanel::Populate(UiMesh& mesh) {
    const engine::Color color = DrawnColor();
    if (color.a * mesh.Alpha() <= 0.0f) {
        return;
    }
    const UiRect& rect = mesh.Placement().Rect;
    const UiRect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // The blur comes in twice as fast as the dimming, so a light dim already reads as frosted glass.
    mesh.SetTexture(nullptr, UiMaterial::Backdrop);
    mesh.AddQuad(rect, uv, {1.0f, 1.0f, 1.0f, Clamp01(color.a * 2.0f) * Clamp01(BlurStrength)});
    mesh.SetTexture(nullptr, UiMaterial::Picture);
    mesh.AddQuad(rect, uv, color);
}

} // namespace engine
