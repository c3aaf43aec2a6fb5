/*
 * Hands each value of the scene's look to a field visitor under its own name, without the Settings
 * struct around it showing in the names, so renaming a string here changes what visitors see.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void RenderSettings::Describe(FieldVisitor& v) {
    v.Field("SkyTopColor", Settings.SkyTopColor);
    v.Field("SkyHorizonColor", Settings.SkyHorizonColor);
    v.Field("SkyGroundColor", Settings.SkyGroundColor);
    v.Field("AmbientSkyColor", Settings.AmbientSkyColor);
    v.Field("AmbientGroundColor", Settings.AmbientGroundColor);
    v.Field("Fog", Settings.Fog);
    v.Field("FogStart", Settings.FogStart);
    v.Field("FogEnd", Settings.FogEnd);
    v.Field("ShadowDistance", Settings.ShadowDistance);
}

} // namespace engine
