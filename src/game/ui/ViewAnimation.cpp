/*
 * Builds the enter and leave animations of a view as a scale tween and a fade tween run side by
 * side. Animate makes the shared sequence; Enter and Leave add the start pose and the final state
 * as callbacks. The caller owns the sequence handle, and passing the same one to both is what lets
 * one animation stop the other.
 */
#include "game/ui/ViewAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {
namespace {

using engine::CanvasGroup;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Each reference is tested on its own, since this runs from tween callbacks and either object may
// be gone by then.
void SetPose(const Ref<GameObject>& target, const Ref<CanvasGroup>& group, float alpha, float scale) {
    if (group) {
        group->Alpha = alpha;
    }
    if (target) {
        target->GetTransform().SetLocalScale(Vector3(scale));
    }
}

void SetClickable(const Ref<CanvasGroup>& group, bool clickable) {
    if (group) {
        group->Interactable = clickable;
        group->BlocksRaycasts = clickable;
    }
}

engine::Sequence Animate(engine::Sequence& tween, GameObject& target, CanvasGroup& group,
                         engine::UpdateClock clock, float endAlpha, float endScale) {
    // The old sequence goes first, or two would write the same scale and alpha.
    tween.Kill();
    engine::Tween scale =
        engine::Tweens::Scale(target.GetTransform(), Vector3(endScale), ViewAnimation::kSeconds);
    engine::Tween fade = engine::UiTweens::Fade(group, endAlpha, ViewAnimation::kSeconds);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // Joined, not appended, so both run within the same second. Halfway through an enter the scale
    // is 2.5 and the alpha 0.5.
    sequence.Join(scale.SetEase(engine::Ease::Linear))
        .Join(fade.SetEase(engine::Ease::Linear))
        .SetLink(target)
        .SetUpdate(clock);
    return sequence;
}

} // namespace

void ViewAnimation::Enter(engine::Sequence& tween, GameObject& target, CanvasGroup& group,
                          engine::UpdateClock clock) {
    target.SetActive(true);
    // The callbacks outlive this call, so they hold references that can be tested, not the
    // parameters.
    Ref<GameObject> object(&target);
    Ref<CanvasGroup> canvasGroup(&group);
    tween = Animate(tween, target, group, clock, 1.0f, 1.0f);
    tween.OnStart([object, canvasGroup] { SetPose(object, canvasGroup, 0.0f, kFarScale); })
        .OnComplete([object, canvasGroup] {
            // Reached only when the enter runs to its end; a killed one does not turn clicks on.
            SetPose(object, canvasGroup, 1.0f, 1.0f);
            SetClickable(canvasGroup, true);
        });
}

void ViewAnimation::Leave(engine::Sequence& tween, GameObject& target, CanvasGroup& group,
                          engine::UpdateClock clock) {
    Ref<GameObject> object(&target);
    Ref<CanvasGroup> canvasGroup(&group);
    tween = Animate(tween, target, group, clock, 0.0f, kFarScale);
    tween
        .OnStart([object, canvasGroup] {
            // A leave starts from the full pose, even when it cut an enter short.
            SetPose(object, canvasGroup, 1.0f, 1.0f);
            SetClickable(canvasGroup, true);
        })
        .OnComplete([object, canvasGroup] {
            // Switched off here so that the next enter starts with widgets that cannot be clicked.
            SetClickable(canvasGroup, false);
            if (object) {
                object->SetActive(false);
            }
        });
}

} // namespace game
