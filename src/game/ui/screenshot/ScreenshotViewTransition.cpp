#include "game/ui/screenshot/ScreenshotViewTransition.h"

#include "game/ui/Required.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <memory>

namespace game {
namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// What a move animates: size, scale, place and turn. Every pose rectangle hangs from the same anchors
// as the container, so its size and anchored position are the container's to take.
struct Pose {
    Vector2 Size{0.0f};
    Vector3 Scale{1.0f};
    Vector2 Position{0.0f};
    engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static Pose Of(const RectTransform& rect) {
        return {rect.SizeDelta, rect.GetTransform().LocalScale(), rect.AnchoredPosition,
                rect.GetTransform().LocalRotation()};
    }
    void ApplyTo(RectTransform& rect) const {
        rect.SizeDelta = Size;
        rect.AnchoredPosition = Position;
        rect.GetTransform().SetLocalScale(Scale);
        rect.GetTransform().SetLocalRotation(Rotation);
    }
    // Past 1 too, for an ease that overshoots; the turn takes the shorter way.
    static Pose Between(const Pose& from, const Pose& to, float t) {
        return {glm::mix(from.Size, to.Size, t), glm::mix(from.Scale, to.Scale, t),
                glm::mix(from.Position, to.Position, t),
                engine::SlerpUnclamped(from.Rotation, to.Rotation, t)};
    }
};

} // namespace

void ScreenshotViewTransition::Describe(engine::FieldVisitor& v) {
    v.Field("screenshotCanvas", m_screenshotCanvas);
    v.Field("screenshotContainer", m_screenshotContainer);
    v.Field("open", m_open);
    v.Field("start", m_start);
    v.Field("end", m_end);
    v.Field("delete", m_delete);
    v.Field("reset", m_reset);
    v.Field("blurPanel", m_blurPanel);
    v.Field("buttons", m_buttons);
    v.Field("canvasGroup", m_canvasGroup);
}

RectTransform& ScreenshotViewTransition::Container() const {
    return Required(m_screenshotContainer, *this, "screenshotContainer");
}

RectTransform& ScreenshotViewTransition::PoseNamed(const engine::Ref<RectTransform>& pose,
                                                   const char* name) const {
    return Required(pose, *this, name);
}

// Between moves the card stays on its last pose, which the layout may have moved (a turned screen).
void ScreenshotViewTransition::LateUpdate() {
    if (!m_tween.IsActive() && m_restingPose && m_screenshotContainer) {
        Pose::Of(*m_restingPose).ApplyTo(*m_screenshotContainer);
    }
}

void ScreenshotViewTransition::Open(const Action& callback, float delay) {
    GetGameObject().SetActive(true);
    Play({&PoseNamed(m_open, "open"), kOpenSeconds, engine::Ease::OutBack, kOpenBlur, 1.0f, Ending::Open},
         delay, callback);
}

void ScreenshotViewTransition::SemiOpen(const Action& callback, float delay, bool blur) {
    Play({&PoseNamed(m_start, "start"), kSemiOpenSeconds, engine::Ease::OutQuad, blur ? kSemiOpenBlur : 0.0f,
          1.0f, Ending::SemiOpen},
         delay, callback);
}

void ScreenshotViewTransition::Hide(const Action& callback, float delay) {
    Play({&PoseNamed(m_end, "end"), kOpenSeconds, engine::Ease::InOutQuad, 0.0f, 0.0f, Ending::Minimised},
         delay, callback);
}

void ScreenshotViewTransition::Delete(const Action& callback, float delay) {
    Play({&PoseNamed(m_delete, "delete"), kOpenSeconds, engine::Ease::InQuad, 0.0f, 0.0f, Ending::Deleted},
         delay, callback);
}

// A move that shrinks the card or throws it away lets touches through before it calls back; one that
// shows it does so after. The callback may switch the card off or destroy it.
void ScreenshotViewTransition::Play(const Move& move, float delay, const Action& callback) {
    engine::Ref<ScreenshotViewTransition> self(this);
    const Ending ending = move.Ends;
    const bool letsGoFirst = ending == Ending::Minimised || ending == Ending::Deleted;
    m_tween = Begin(move, delay)
                  .OnStart([self, ending] {
                      if (self) {
                          self->Starting(ending);
                      }
                  })
                  .OnComplete([self, ending, letsGoFirst, callback] {
                      if (self && letsGoFirst) {
                          self->SetBlurCatching(false);
                      }
                      if (callback) {
                          callback();
                      }
                      if (self) {
                          self->Finish(ending);
                      }
                  });
}

// The buttons go into the card, so they move with it; a card coming forward goes over every view,
// with the blur behind it catching touches.
void ScreenshotViewTransition::Starting(Ending ending) {
    const bool forward = ending == Ending::Open || ending == Ending::SemiOpen;
    if (forward && m_screenshotCanvas) {
        m_screenshotCanvas->SortingOrder = kFrontOrder;
    }
    MoveButtonsIn();
    if (forward) {
        SetBlurCatching(true);
    }
}

void ScreenshotViewTransition::Finish(Ending ending) {
    switch (ending) {
    case Ending::Open:
        MoveButtonsOut();
        break;
    case Ending::SemiOpen:
        SetBlurCatching(false);
        MoveButtonsOut();
        break;
    case Ending::Minimised:
        MoveButtonsOut();
        if (m_screenshotCanvas) {
            m_screenshotCanvas->SortingOrder = kBackOrder;
        }
        break;
    case Ending::Deleted:
        ResetToRest();
        break;
    }
}

void ScreenshotViewTransition::ResetToRest() {
    MoveButtonsIn();
    if (m_blurPanel) {
        m_blurPanel->Color = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    RectTransform& reset = PoseNamed(m_reset, "reset");
    Pose::Of(reset).ApplyTo(Container());
    m_restingPose = &reset;
}

engine::Sequence ScreenshotViewTransition::Begin(const Move& move, float delay) {
    m_tween.Kill();
    engine::Sequence sequence = engine::Tweens::NewSequence();
    JoinPose(sequence, move);
    JoinFade(sequence, move);
    sequence.SetLink(GetGameObject()).SetDelay(delay).SetUpdate(engine::UpdateClock::Real);
    m_restingPose = move.Pose;
    return sequence;
}

// The target is read on every step rather than once, so a layout that moves it mid-way is followed.
void ScreenshotViewTransition::JoinPose(engine::Sequence& sequence, const Move& move) {
    engine::Ref<RectTransform> container(&Container());
    engine::Ref<RectTransform> target(move.Pose);
    auto from = std::make_shared<Pose>();
    sequence.Join(
        engine::Tweens::To([] { return 0.0f; },
                           [container, target, from](float progress) {
                               if (container && target) {
                                   Pose::Between(*from, Pose::Of(*target), progress).ApplyTo(*container);
                               }
                           },
                           1.0f, move.Seconds)
            .SetEase(move.Ease)
            .OnStart([container, from] {
                if (container) {
                    *from = Pose::Of(*container);
                }
            }));
}

void ScreenshotViewTransition::JoinFade(engine::Sequence& sequence, const Move& move) {
    if (m_blurPanel) {
        sequence.Join(engine::UiTweens::Fade(*m_blurPanel, move.BlurAlpha, kBlurSeconds));
    }
    if (m_canvasGroup) {
        // The buttons take presses from the start of a move that shows them, and stop at the start of
        // one that hides them.
        const bool clickable = move.ButtonsAlpha > 0.0f;
        engine::Ref<engine::CanvasGroup> group(m_canvasGroup.Get());
        sequence.Join(engine::UiTweens::Fade(*m_canvasGroup, move.ButtonsAlpha, kBlurSeconds)
                          .OnStart([group, clickable] {
                              if (group) {
                                  group->Interactable = clickable;
                                  group->BlocksRaycasts = clickable;
                              }
                          }));
    }
}

void ScreenshotViewTransition::SetBlurCatching(bool catching) {
    if (m_blurPanel) {
        m_blurPanel->SetEnabled(catching);
        m_blurPanel->RaycastTarget = catching;
    }
}

// With the container's scale of 1 and the place the template gave them in it, so they move with it.
void ScreenshotViewTransition::MoveButtonsIn() {
    if (!m_buttons) {
        return;
    }
    if (!m_buttonsLayoutRead) {
        m_buttonsLayout = engine::RectLayout::Of(*m_buttons);
        m_buttonsLayoutRead = true;
    }
    engine::Transform& buttons = m_buttons->GetTransform();
    buttons.SetParent(&Container().GetTransform(), false);
    m_buttonsLayout.ApplyTo(*m_buttons);
    buttons.SetLocalScale(Vector3(1.0f));
    buttons.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// Under this object again, kept where they are on screen: the last layout's map of the buttons,
// expressed in this object's rectangle, gives their place, size, scale and turn.
void ScreenshotViewTransition::MoveButtonsOut() {
    if (!m_buttons) {
        return;
    }
    const engine::UiPlacement was = m_buttons->Placement();
    m_buttons->GetTransform().SetParent(&GetTransform(), false);
    const auto* root = GetComponent<RectTransform>();
    const glm::mat3& rootToScreen = root ? root->Placement().ToScreen : was.ToScreen;
    if (!root || std::abs(glm::determinant(rootToScreen)) < 1e-6f ||
        std::abs(glm::determinant(was.ToScreen)) < 1e-6f) {
        return; // not laid out yet, or folded flat: nothing on screen to keep
    }
    const glm::mat3 toRoot = glm::inverse(rootToScreen) * was.ToScreen;
    const Vector2 xAxis(toRoot[0]);
    const Vector2 yAxis(toRoot[1]);
    m_buttons->AnchorMin = {0.5f, 0.5f};
    m_buttons->AnchorMax = {0.5f, 0.5f};
    m_buttons->SizeDelta = was.Rect.Size;
    m_buttons->AnchoredPosition = Vector2(toRoot[2]) - root->Rect().Center();
    engine::Transform& buttons = m_buttons->GetTransform();
    buttons.SetLocalScale({glm::length(xAxis), glm::length(yAxis), 1.0f});
    buttons.SetLocalRotation(glm::angleAxis(std::atan2(xAxis.y, xAxis.x), Vector3(0.0f, 0.0f, 1.0f)));
}

} // namespace game
