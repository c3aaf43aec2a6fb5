#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderComponent.h"
#include "engine/math/Types.h"

namespace engine {

// Sunlight shining along its transform's +z. The first enabled one lights the scene.
class DirectionalLight : public RenderComponent<DirectionalLight> {
    ENGINE_COMPONENT(DirectionalLight)

public:
    engine::Color Color{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 1.0f;
    bool Shadows = true;
    float ShadowStrength = 0.6f; // 0 leaves shadowed ground fully lit, 1 takes all direct light away

    void Describe(FieldVisitor& v) override;
};

} // namespace engine
