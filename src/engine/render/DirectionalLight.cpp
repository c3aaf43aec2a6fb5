/*
 * Hands the light's colour, strength and shadow settings to a field visitor under fixed names.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void DirectionalLight::Describe(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Intensity", Intensity);
    v.Field("Shadows", Shadows);
    v.Field("ShadowStrength", ShadowStrength);
}

} // namespace engine
