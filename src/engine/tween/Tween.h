#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class AnimationCurve;

// A handle to one value moving from where it is at its start to its end (see Tweens for the ways to make
// one). It plays at once; the default ease is OutQuad (Linear for punches and shakes).
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenSettings(id) {}

    Tween& SetEase(Ease ease);
    // A designer curve from time fraction to value fraction. It is copied, so the caller's curve may change
    // or go away while the tween runs.
    Tween& SetEase(const AnimationCurve& curve);
};

} // namespace engine
