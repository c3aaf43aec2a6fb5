#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <glm/mat3x3.hpp>

namespace engine {

class Texture;
struct UiPlacement;

// Where a sprite mask lets things show: the mask sprite's texture, the map from screen pixels to that
// texture's coordinates, and the sprite's part of it.
struct UiSpriteMask {
    const engine::Texture* Texture = nullptr;
    glm::mat3 ScreenToUv{1.0f};
    UiRect Uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    UiRect Bounds; // screen pixels around the shape: nothing shows outside

    // The mask's coverage (its alpha) at a screen point: 0 outside the sprite.
    float CoverageAt(Vector2 screen) const;
};

// Shows what is below its object only where the object's image sprite is opaque, faded by its alpha:
// round portraits, rounded cards. Touches outside the shape miss everything below it too. The image
// itself is the shape and need not draw (set its alpha to 0 to hide it). The innermost mask applies.
class SpriteMask : public Component {
    ENGINE_COMPONENT(SpriteMask)

public:
    // The mask for the object's image as laid out, or false when it has no sprite to shape with.
    bool Resolve(const UiPlacement& placement, UiSpriteMask& mask) const;
};

} // namespace engine
