#pragma once

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class UiImage;

// Tweens of UI values, made like the others in Tweens (they play at once on game time; chain settings
// on the handle). Each is linked to its widget's object, so it dies with it.
class UiTweens {
public:
    UiTweens() = delete;

    static Tween Fade(CanvasGroup& group, float alpha, float seconds);
    // The graphic's colour alpha only.
    static Tween Fade(Graphic& graphic, float alpha, float seconds);
    static Tween ColorTo(Graphic& graphic, Color color, float seconds);
    static Tween FillAmount(UiImage& image, float amount, float seconds);

    static Tween AnchorMin(RectTransform& rect, Vector2 anchor, float seconds);
    static Tween AnchorMax(RectTransform& rect, Vector2 anchor, float seconds);
    static Tween Pivot(RectTransform& rect, Vector2 pivot, float seconds);
    static Tween SizeDelta(RectTransform& rect, Vector2 size, float seconds);
    static Tween AnchoredPosition(RectTransform& rect, Vector2 position, float seconds);
    // The pivot's place in the parent (RectTransform::LocalPosition), e.g. to match another widget's pose.
    static Tween LocalPosition(RectTransform& rect, Vector2 position, float seconds);
};

} // namespace engine
