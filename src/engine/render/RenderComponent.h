#pragma once

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

// A component the renderer draws or reads: it is on the renderer's lists exactly while enabled and active.
template <class Self> class RenderComponent : public Component {
public:
    void OnEnable() override { GetWorld().template Service<Renderer>().Track(static_cast<Self&>(*this)); }
    void OnDisable() override {
        if (auto* renderer = GetWorld().template FindService<Renderer>()) {
            renderer->Untrack(static_cast<Self&>(*this));
        }
    }
};

} // namespace engine
