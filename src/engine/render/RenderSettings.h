#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderComponent.h"
#include "engine/math/Types.h"

namespace engine {

// The look of a scene: sky gradient, ambient light, fog and shadow reach. The first enabled one in the
// world applies; without one the defaults below do.
class RenderSettings : public RenderComponent<RenderSettings> {
    ENGINE_COMPONENT(RenderSettings)

public:
    struct Values {
        engine::Color SkyTopColor{0.33f, 0.55f, 0.86f, 1.0f};
        engine::Color SkyHorizonColor{0.78f, 0.86f, 0.93f, 1.0f};
        engine::Color SkyGroundColor{0.62f, 0.66f, 0.68f, 1.0f};    // below the horizon
        engine::Color AmbientSkyColor{0.52f, 0.58f, 0.68f, 1.0f};   // light on faces turned up
        engine::Color AmbientGroundColor{0.36f, 0.33f, 0.3f, 1.0f}; // light on faces turned down
        // Fog takes the sky's colour along each view ray, so distant things melt into the horizon.
        bool Fog = true;
        float FogStart = 60.0f; // units from the camera
        float FogEnd = 220.0f;
        float ShadowDistance = 70.0f; // units from the camera that still get shadows
    };

    Values Settings;

    void Describe(FieldVisitor& v) override;
};

} // namespace engine
