/*
 * Passes the sprite's look to a field visitor, value by value under fixed names.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void SpriteRenderer::Describe(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Size", Size);
    v.Field("Shape", Shape);
    v.Field("Additive", Additive);
}

} // namespace engine
