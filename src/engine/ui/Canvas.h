#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

// ConstantPixelSize: ConstantScale pixels per canvas unit. ScaleWithScreenSize: the reference
// resolution is blended to the screen by width or height (see MatchWidthOrHeight), so one layout
// serves landscape and portrait screens.
ENGINE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// The root of a screen-space UI drawn over the 3D views. Canvases draw in SortingOrder, lowest first;
// touches go to the highest first. A canvas inside another draws as part of it unless OverrideSorting.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)

public:
    int SortingOrder = 0;
    bool OverrideSorting = false; // nested canvases only
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float ConstantScale = 1.0f;
    Vector2 ReferenceResolution{1280.0f, 720.0f}; // canvas units
    // 0 scales by the width, 1 by the height; between, by a blend of both (in log space).
    float MatchWidthOrHeight = 0.5f;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(Vector2 screenPixels) const;
    // A root canvas is not inside another enabled canvas.
    bool IsRoot() const;
    // Draws with its own order: a root, or a nested canvas that overrides sorting.
    bool StartsBatch() const { return OverrideSorting || IsRoot(); }
};

} // namespace engine
