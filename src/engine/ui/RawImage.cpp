/*
 * Draws one quad over the widget's laid-out rectangle, showing the UvRect part of the texture
 * tinted by the drawn colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void RawImage::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("UvRect", UvRect);
}

void RawImage::Populate(UiMesh& mesh) {
    mesh.SetTexture(Texture.get());
    mesh.AddQuad(mesh.Placement().Rect, {{UvRect.x, UvRect.y}, {UvRect.z, UvRect.w}}, DrawnColor());
}

} // namespace engine
