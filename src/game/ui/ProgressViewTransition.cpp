/*
 * Animates a panel and its preview to the pose of target rectangles while two canvas groups
 * cross-fade. Maximize and Minimize each gather four targets into a Layout, and Switch builds one
 * sequence from it, replacing the sequence still held in m_tween.
 */
#include "game/ui/ProgressViewTransition.h"

#include "game/ui/Required.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <stdexcept>

namespace game {
namespace {

using engine::RectTransform;
using engine::Tweens;
using engine::UiTweens;

constexpr float kMove = ProgressViewTransition::kMoveSeconds;

// Tweens of `rect` to the pose of `target`, a rectangle beside it: anchors, size, scale, place and turn,
// plus the pivot when asked; all start together. The place is the anchored position, so the pose ends
// exactly on the target's even while the parent itself is being resized.
void JoinPose(engine::Sequence& sequence, RectTransform& rect, const RectTransform& target, bool withPivot) {
    engine::Transform& transform = rect.GetTransform();
    const engine::Transform& goal = target.GetTransform();
    sequence.Join(UiTweens::AnchorMax(rect, target.AnchorMax, kMove))
        .Join(UiTweens::AnchorMin(rect, target.AnchorMin, kMove))
        .Join(UiTweens::SizeDelta(rect, target.SizeDelta, kMove))
        .Join(Tweens::Scale(transform, goal.LocalScale(), kMove))
        .Join(UiTweens::AnchoredPosition(rect, target.AnchoredPosition, kMove))
        .Join(Tweens::LocalRotate(transform, goal.LocalRotation(), kMove));
    if (withPivot) {
        sequence.Join(UiTweens::Pivot(rect, target.Pivot, kMove));
    }
}

} // namespace

void ProgressViewTransition::Describe(engine::FieldVisitor& v) {
    v.Field("ShowButton", m_showButton);
    v.Field("Preview", m_preview);
    v.Field("MaximizedState", m_maximizedState);
    v.Field("MinimizedState", m_minimizedState);
    v.Field("MaximizedPreviewState", m_maximizedPreviewState);
    v.Field("MinimizedPreviewState", m_minimizedPreviewState);
    v.Field("LockedGroup", m_lockedGroup);
    v.Field("UnlockedGroup", m_unlockedGroup);
}

void ProgressViewTransition::OnEnable() {
    Required(m_showButton, *this, "ShowButton").OnClick +=
        {this, &ProgressViewTransition::OnShowButtonClicked};
}

void ProgressViewTransition::OnDisable() {
    // Unlike OnEnable, a missing button is passed over here, since it may already be gone when the
    // panel is torn down.
    if (m_showButton) {
        m_showButton->OnClick -= {this, &ProgressViewTransition::OnShowButtonClicked};
    }
}

void ProgressViewTransition::OnShowButtonClicked() {
    const bool wasMinimized = m_minimized;
    m_minimized = !wasMinimized;
    wasMinimized ? Minimize() : Maximize();
}

void ProgressViewTransition::Maximize() {
    // The four references are checked before Switch is entered, so one missing from the template
    // throws while the running animation is still untouched.
    Switch({&Required(m_maximizedState, *this, "MaximizedState"),
            &Required(m_maximizedPreviewState, *this, "MaximizedPreviewState"),
            &Required(m_unlockedGroup, *this, "UnlockedGroup"),
            &Required(m_lockedGroup, *this, "LockedGroup")});
}

void ProgressViewTransition::Minimize() {
    Switch({&Required(m_minimizedState, *this, "MinimizedState"),
            &Required(m_minimizedPreviewState, *this, "MinimizedPreviewState"),
            &Required(m_lockedGroup, *this, "LockedGroup"),
            &Required(m_unlockedGroup, *this, "UnlockedGroup")});
}

// No ease is set: the tweening library's default applies.
void ProgressViewTransition::Switch(const Layout& to) {
    // The old sequence must stop first, or two sequences would write to the same rectangles and
    // groups. The new tweens are given only end values, so they carry on from the current pose.
    m_tween.Kill();
    // Lets a switch be started on a panel that is inactive.
    GetGameObject().SetActive(true);
    auto* panel = GetComponent<RectTransform>();
    if (!panel) {
        throw std::logic_error(DebugName() + ": the panel has no RectTransform to lay out");
    }
    engine::Sequence sequence = Tweens::NewSequence();
    // The panel keeps its own pivot and only the preview takes over its target's.
    JoinPose(sequence, *panel, *to.Panel, false);
    JoinPose(sequence, Required(m_preview, *this, "Preview"), *to.Preview, true);
    // The fades are joined to the moves and begin with them, but last 0.25 s against 0.5 s. The
    // sequence therefore completes at 0.5 s, and the hidden group's object is switched off about
    // 0.25 s after it has become transparent.
    sequence.Join(UiTweens::Fade(*to.Shown, 1.0f, kFadeSeconds))
        .Join(UiTweens::Fade(*to.Hidden, 0.0f, kFadeSeconds));
    // The callbacks run later, when either object may have been destroyed, so they hold Refs and
    // test them rather than keep the raw pointers of the Layout.
    engine::Ref<engine::GameObject> shown(&to.Shown->GetGameObject());
    engine::Ref<engine::GameObject> hidden(&to.Hidden->GetGameObject());
    sequence.SetLink(GetGameObject())
        .SetUpdate(engine::UpdateClock::Real)
        .OnStart([shown] {
            // The incoming face was switched off by the previous completed switch, so it has to be
            // active again for its fade to be seen.
            if (shown) {
                shown->SetActive(true);
            }
        })
        .OnComplete([hidden] {
            if (hidden) {
                hidden->SetActive(false);
            }
        });
    // Kept so that the next Switch can kill it.
    m_tween = sequence;
}

} // namespace game
