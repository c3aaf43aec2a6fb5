#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// The one way views come and go: in, from four times their size and transparent to their normal size
// and opaque; out, the other way round, ending with the view's object switched off. Each takes one
// second, linear. Starting either kills the sequence still held in `tween` without completing it, so
// an interrupted leave never switches off a view that is coming back.
class ViewAnimation {
public:
    ViewAnimation() = delete;

    // Activates `target` first; its widgets become clickable when the animation ends.
    static void Enter(engine::Sequence& tween, engine::GameObject& target, engine::CanvasGroup& group,
                      engine::UpdateClock clock);
    // The widgets stay clickable until the animation ends.
    static void Leave(engine::Sequence& tween, engine::GameObject& target, engine::CanvasGroup& group,
                      engine::UpdateClock clock);

    static constexpr float kSeconds = 1.0f;
    static constexpr float kFarScale = 4.0f;
};

} // namespace game
