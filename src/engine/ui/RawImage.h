#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine {

// A whole texture (a screenshot, a picture made at run time) over the rectangle; white without one.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)

public:
    std::shared_ptr<engine::Texture> Texture;
    Vector4 UvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height of the part shown, 0..1

    void Describe(FieldVisitor& v) override;
    void Populate(UiMesh& mesh) override;
};

} // namespace engine
