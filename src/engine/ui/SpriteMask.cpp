/*
 * Works out how much a sprite's alpha lets show at a screen point. Resolve fills a UiSpriteMask
 * from the object's image and placement; CoverageAt then maps a point through its matrix and reads
 * the nearest texel, unfiltered. The mask holds a plain pointer to the texture, so it must not
 * outlive the sprite that owns it.
 */
#include "engine/ui/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

float UiSpriteMask::CoverageAt(Vector2 screen) const {
    if (!Texture || Texture->Width() <= 0 || Texture->Height() <= 0) {
        return 0.0f;
    }
    const glm::vec3 uv = ScreenToUv * glm::vec3(screen, 1.0f);
    if (!Uv.Contains({uv.x, uv.y})) {
        return 0.0f;
    }
    // The clamp keeps the far edge in range: 1.0 on a 64-wide texture would give column 64, and
    // becomes 63.
    const int x =
        std::clamp(static_cast<int>(uv.x * static_cast<float>(Texture->Width())), 0, Texture->Width() - 1);
    const int y =
        std::clamp(static_cast<int>(uv.y * static_cast<float>(Texture->Height())), 0, Texture->Height() - 1);
    const int bpp = Texture->BytesPerPixel();
    const auto pixels = Texture->Pixels();
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(Texture->Width()) + static_cast<size_t>(x)) *
        static_cast<size_t>(bpp);
    // Alpha is byte 3 in Rgba8; Rgb8 has none and counts as fully covered; otherwise the first
    // byte is the coverage.
    const int alphaChannel = Texture->Format() == TextureFormat::Rgba8 ? 3 : 0;
    if (Texture->Format() == TextureFormat::Rgb8) {
        return 1.0f;
    }
    return static_cast<float>(pixels[at + static_cast<size_t>(alphaChannel)]) / 255.0f;
}

// Writes to the mask only on success; a false return leaves it as it was.
bool SpriteMask::Resolve(const UiPlacement& placement, UiSpriteMask& mask) const {
    const auto* image = GetComponent<UiImage>();
    if (!image || image->Sprite.empty()) {
        return false;
    }
    const Sprite* sprite = GetWorld().Service<SpriteLibrary>().Find(image->Sprite);
    if (!sprite || !sprite->Texture) {
        return false;
    }
    // Screen → the image's own units → 0..1 across its rectangle → the sprite's part of the texture.
    const UiRect& rect = placement.Rect;
    glm::mat3 toUnit(1.0f);
    toUnit[0][0] = 1.0f / std::max(rect.Size.x, 1e-6f);
    toUnit[1][1] = 1.0f / std::max(rect.Size.y, 1e-6f);
    // Column 2 is the translation. With Min.x 10 and Size.x 20, x = 15 gives 15/20 - 10/20 = 0.25.
    // The 1e-6 floor avoids dividing by zero for an empty rectangle.
    toUnit[2] = glm::vec3(-rect.Min / glm::max(rect.Size, Vector2(1e-6f)), 1.0f);
    glm::mat3 toUv(1.0f);
    toUv[0][0] = sprite->Uv.Size.x;
    toUv[1][1] = sprite->Uv.Size.y;
    toUv[2] = glm::vec3(sprite->Uv.Min, 1.0f);
    mask.Texture = sprite->Texture.get();
    mask.ScreenToUv = toUv * toUnit * glm::inverse(placement.ToScreen);
    mask.Uv = sprite->Uv;
    mask.Bounds = placement.ScreenBounds();
    return true;
}

} // namespace engine
