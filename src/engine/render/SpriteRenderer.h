#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// Glow: a soft light blob (siren lights, flares); Disc: a hard-edged round dot; Square: a flat card.
ENGINE_ENUM(SpriteShape, Glow, Disc, Square)

// A flat picture at its object's position that always faces the camera.
class SpriteRenderer : public RenderComponent<SpriteRenderer> {
    ENGINE_COMPONENT(SpriteRenderer)

public:
    engine::Color Color;
    float Size = 1.0f; // units across, times the object's largest scale
    SpriteShape Shape = SpriteShape::Glow;
    bool Additive = true; // adds light instead of covering what is behind

    void Describe(FieldVisitor& v) override;
};

} // namespace engine
