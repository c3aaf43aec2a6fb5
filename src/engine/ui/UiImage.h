#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

struct Sprite;

// Simple: the sprite stretched over the rectangle. Sliced: the sprite's borders keep their size and
// the middle stretches. Filled: only FillAmount of the rectangle is drawn.
ENGINE_ENUM(ImageType, Simple, Sliced, Filled)
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial360)
// Where a fill starts: Left or Right for horizontal, Bottom or Top for vertical, any for radial.
ENGINE_ENUM(FillOrigin, Left, Right, Bottom, Top)

// A sprite (or a plain rectangle without one) in the sprite's colours times Color.
class UiImage : public Graphic {
    ENGINE_COMPONENT(UiImage)

public:
    // "Builtin/Circle" and the other shapes drawn by code, or a PNG under Sprites/; empty is a plain
    // rectangle.
    std::string Sprite;
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;       // radial fills
    bool PreserveAspect = false; // Simple images keep the sprite's shape, centred in the rectangle
    Vector4 Border{0.0f}; // sliced margins in sprite pixels (left, bottom, right, top); 0 uses the sprite's
    float PixelsPerUnitMultiplier = 1.0f; // sprite pixels per canvas unit for the sliced margins

    void Describe(FieldVisitor& v) override;
    void Populate(UiMesh& mesh) override;

    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    void DrawSimple(UiMesh& mesh, const engine::Sprite* sprite, const UiRect& uv, engine::Color color) const;
    void DrawSliced(UiMesh& mesh, const engine::Sprite* sprite, const UiRect& uv, engine::Color color) const;
    void DrawFilled(UiMesh& mesh, const UiRect& uv, engine::Color color) const;
    void DrawRadial(UiMesh& mesh, const UiRect& rect, const UiRect& uv, engine::Color color) const;

    float m_fillAmount = 1.0f;
};

} // namespace engine
