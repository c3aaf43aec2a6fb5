#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A frosted panel: what lies beneath shows through blurred (where the device can blur) and darkened
// by Color. Its alpha sets how strongly: at 0 the panel is not there at all.
class BlurPanel : public Graphic {
    ENGINE_COMPONENT(BlurPanel)

public:
    // How much of the blurred picture covers the scene at alpha 0.5 and above (0..1).
    float BlurStrength = 1.0f;

    BlurPanel() { Color = {0.0f, 0.0f, 0.0f, 0.5f}; }

    void Describe(FieldVisitor& v) override;
    void Populate(UiMesh& mesh) override;
};

} // namespace engine
