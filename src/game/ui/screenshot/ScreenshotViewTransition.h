#pragma once

#include "game/core/Events.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/AdaptiveLayout.h"

namespace engine {
class BlurPanel;
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// The screenshot card's moves: the card (its container) goes to the pose of one of five rectangles set
// in the template (size, scale, place and turn together), while a blurred panel behind it fades. Open
// pops it up full size, semi-open shows it smaller over another view, hide shrinks it to its thumbnail,
// delete throws it away; reset puts it at rest, ready to pop up again. Every move runs on real time (the
// game may be paused), replaces the one still running, dies with the card, and follows its target
// rectangle even while the layout moves it, so a card on a turned screen still lands in place.
class ScreenshotViewTransition : public engine::Component {
    ENGINE_COMPONENT(ScreenshotViewTransition)

public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kSemiOpenSeconds = 0.25f;
    static constexpr float kBlurSeconds = 0.25f;
    static constexpr float kOpenBlur = 0.5f;
    static constexpr float kSemiOpenBlur = 0.25f;
    static constexpr int kFrontOrder = 100; // over every view while open
    static constexpr int kBackOrder = -1;   // the thumbnail stays under the views

    void Describe(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    void Open(const Action& callback, float delay);
    void SemiOpen(const Action& callback, float delay, bool blur);
    void Hide(const Action& callback, float delay);
    void Delete(const Action& callback, float delay);
    // At once: the container at the reset pose, the blur clear, the buttons in the container.
    void ResetToRest();

    bool IsPlaying() const { return m_tween.IsActive(); }

private:
    enum class Ending { Open, SemiOpen, Minimised, Deleted };
    struct Move {
        engine::RectTransform* Pose;
        float Seconds;
        engine::Ease Ease;
        float BlurAlpha;
        float ButtonsAlpha; // the buttons fade in with an open card and out with a shrinking one
        Ending Ends;
    };

    void Play(const Move& move, float delay, const Action& callback);
    void Starting(Ending ending);
    void Finish(Ending ending);
    engine::Sequence Begin(const Move& move, float delay);
    void JoinPose(engine::Sequence& sequence, const Move& move);
    void JoinFade(engine::Sequence& sequence, const Move& move);
    void SetBlurCatching(bool catching);
    void MoveButtonsIn();
    void MoveButtonsOut();
    engine::RectTransform& Container() const;
    engine::RectTransform& PoseNamed(const engine::Ref<engine::RectTransform>& pose, const char* name) const;

    engine::Ref<engine::Canvas> m_screenshotCanvas;
    engine::Ref<engine::RectTransform> m_screenshotContainer;
    engine::Ref<engine::RectTransform> m_open;
    engine::Ref<engine::RectTransform> m_start;
    engine::Ref<engine::RectTransform> m_end;
    engine::Ref<engine::RectTransform> m_delete;
    engine::Ref<engine::RectTransform> m_reset;
    engine::Ref<engine::BlurPanel> m_blurPanel;
    engine::Ref<engine::RectTransform> m_buttons;
    engine::Ref<engine::CanvasGroup> m_canvasGroup; // the buttons': shown with the open card only
    engine::Sequence m_tween;

    engine::Ref<engine::RectTransform> m_restingPose; // where the last move ended, held there after it
    engine::RectLayout m_buttonsLayout;               // the buttons' place in the container
    bool m_buttonsLayoutRead = false;
};

} // namespace game
