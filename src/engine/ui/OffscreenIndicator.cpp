/*
 * Works out where the arrow and badge belong for a target outside the view, then draws them as
 * screen-space quads. Place does the geometry in pixels and changes no state; Populate feeds it
 * the current screen size and draws nothing when it gives nullopt. The sprites go into the mesh
 * from back to front, so the order of the DrawSprite calls decides what covers what.
 */
#include "engine/ui/OffscreenIndicator.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kArrowShare = 0.62f;  // of the badge's diameter
constexpr float kMarginShare = 0.18f; // kept clear between the arrow and the screen's edge
constexpr float kIconShare = 0.66f;   // of the badge's diameter
constexpr float kRimScale = 1.3f;     // the arrow's dark rim, around it

} // namespace

void OffscreenIndicator::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("Target", Target);
    v.Field("OffScreenSprite", OffScreenSprite);
    v.Field("ArrowSprite", ArrowSprite);
    v.Field("BadgeSprite", BadgeSprite);
    v.Field("RingSprite", RingSprite);
    v.Field("BadgeColor", BadgeColor);
    v.Field("ShortSideFraction", ShortSideFraction);
    v.Field("MinPixels", MinPixels);
    v.Field("MaxPixels", MaxPixels);
    v.Field("EdgeInsets", EdgeInsets);
    v.Field("BottomCorners", BottomCorners);
}

// The arrow sits at the edge; the badge just inside it, back along the arrow, so both stay whole on
// screen in any corner.
std::optional<OffscreenIndicator::Layout> OffscreenIndicator::Place(Vector2 screen) const {
    const Camera* camera = Camera::Main();
    if (!Target || !camera || screen.x <= 0.0f || screen.y <= 0.0f) {
        return std::nullopt;
    }
    const float shortSide = std::min(screen.x, screen.y);
    Layout layout;
    // The upper bound is at least MinPixels, so the range stays valid when MaxPixels is set lower.
    // On a 1920 by 1080 screen the default share gives 0.085 * 1080 = 91.8 pixels, inside 28 to
    // 112.
    layout.BadgeDiameter = Clamp(ShortSideFraction * shortSide, MinPixels, std::max(MinPixels, MaxPixels));
    layout.ArrowLength = layout.BadgeDiameter * kArrowShare;
    // How far the arrow's centre stays from a kept-clear edge: the margin plus half of the larger
    // mark. For a 91.8 pixel badge that is 16.5 + 45.9, about 62.4 pixels.
    const float own =
        layout.BadgeDiameter * kMarginShare + std::max(layout.ArrowLength, layout.BadgeDiameter) * 0.5f;
    // EdgeInsets are shares, so they are scaled to pixels; the safe area and the mark's own room
    // are added unscaled. Negative shares count as zero.
    const Vector4 insets = glm::max(EdgeInsets, Vector4(0.0f)) * shortSide +
                           GetWorld().Service<UiSystem>().SafeAreaInsets() + Vector4(own);
    auto mark = PlaceEdgeMark(camera->ViewProjectionMatrix(), Target->Position(), screen, insets);
    if (!mark) {
        return std::nullopt;
    }
    // Both sides must be above zero, so a corner with only a width or only a height keeps nothing
    // clear.
    if (BottomCorners.x > 0.0f && BottomCorners.y > 0.0f) {
        KeepOutOfBottomCorners(*mark, screen, BottomCorners * shortSide + Vector2(own));
    }
    layout.Arrow = *mark;
    layout.BadgeCenter =
        mark->Position - mark->Direction * (layout.ArrowLength * 0.5f + layout.BadgeDiameter * 0.5f);
    return layout;
}

void OffscreenIndicator::Populate(UiMesh& mesh) {
    const auto layout = Place(GetWorld().Service<UiSystem>().ScreenSize());
    if (!layout) {
        return;
    }
    const engine::Color tint = DrawnColor();
    const float badge = layout->BadgeDiameter;
    DrawSprite(mesh, BadgeSprite, layout->BadgeCenter, badge, 0.0f, BadgeColor);
    DrawSprite(mesh, RingSprite, layout->BadgeCenter, badge, 0.0f, tint);
    if (!OffScreenSprite.empty()) {
        DrawSprite(mesh, OffScreenSprite, layout->BadgeCenter, badge * kIconShare, 0.0f,
                   {1.0f, 1.0f, 1.0f, tint.a});
    }
    // The rim is the same arrow, 1.3 times as large, drawn first so that only its border shows.
    // Its alpha is multiplied by the tint's, so it fades with the arrow: 0.8 at half tint gives
    // 0.4.
    DrawSprite(mesh, ArrowSprite, layout->Arrow.Position, layout->ArrowLength * kRimScale,
               layout->Arrow.Radians, {BadgeColor.r, BadgeColor.g, BadgeColor.b, BadgeColor.a * tint.a});
    DrawSprite(mesh, ArrowSprite, layout->Arrow.Position, layout->ArrowLength, layout->Arrow.Radians, tint);
}

// A sprite the library cannot give is reported there once and left out.
void OffscreenIndicator::DrawSprite(UiMesh& mesh, const std::string& name, Vector2 center, float size,
                                    float radians, engine::Color color) const {
    const Sprite* sprite = GetWorld().Service<SpriteLibrary>().Find(name);
    if (!sprite) {
        return;
    }
    // The longer side gets the full size and the other follows the sprite's shape: 200 by 100
    // pixels at size 50 becomes 50 by 25. A sprite without height counts as square, which avoids
    // dividing by zero.
    const float aspect = sprite->PixelSize.y > 0.0f ? sprite->PixelSize.x / sprite->PixelSize.y : 1.0f;
    const Vector2 extent = aspect >= 1.0f ? Vector2(size, size / aspect) : Vector2(size * aspect, size);
    mesh.SetTexture(sprite->Texture.get());
    mesh.AddScreenQuad(center, extent, radians, sprite->Uv, color);
}

} // namespace engine
