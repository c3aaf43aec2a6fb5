/*
 * Moves a selection among tracked widgets with keys, D-pad or left stick, and passes submit and
 * cancel on. Feed drives it: it drops a selection that can no longer take focus, applies a move,
 * then handles submit and cancel. The tracked list holds plain pointers, so a widget must be
 * untracked before it is destroyed.
 */
#include "engine/ui/MenuNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

Vector2 CenterOf(const Selectable& selectable) {
    const auto* rect = selectable.GetComponent<RectTransform>();
    return rect ? rect->ScreenCenter() : Vector2(0.0f);
}

// Each axis becomes -1, 0 or 1, so a small wobble of the stick does not look like a change of
// direction.
Vector2 StickStep(const InputSystem& input) {
    const float x = input.GetControllerAxis(ControllerAxis::LeftX);
    const float y = input.GetControllerAxis(ControllerAxis::LeftY);
    return {std::abs(x) >= MenuNavigator::kStickPush ? std::copysign(1.0f, x) : 0.0f,
            std::abs(y) >= MenuNavigator::kStickPush ? std::copysign(1.0f, y) : 0.0f};
}

} // namespace

void MenuNavigator::Track(Selectable& selectable) {
    if (std::find(m_tracked.begin(), m_tracked.end(), &selectable) == m_tracked.end()) {
        m_tracked.push_back(&selectable);
    }
}

void MenuNavigator::Untrack(Selectable& selectable) {
    std::erase(m_tracked, &selectable);
    // Both pointers are cleared along with the list entry, so neither outlives the widget's
    // tracking.
    if (m_selected == &selectable) {
        m_selected = nullptr;
    }
    if (m_first == &selectable) {
        m_first = nullptr;
    }
}

bool MenuNavigator::Focusable(const Selectable& selectable) const {
    return selectable.Navigation != NavigationMode::None && selectable.IsActiveAndEnabled() &&
           selectable.IsInteractable();
}

// Along the direction counts once, off to the side twice: the widget straight ahead wins.
Selectable* MenuNavigator::FindNext(Vector2 direction) const {
    if (!m_selected) {
        return FirstFocus();
    }
    const Vector2 from = CenterOf(*m_selected);
    // The direction must not be zero, as normalizing would give NaN; Feed calls this only for a
    // real move.
    const Vector2 along = glm::normalize(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : m_tracked) {
        if (candidate == m_selected || !Focusable(*candidate)) {
            continue;
        }
        const Vector2 offset = CenterOf(*candidate) - from;
        const float ahead = glm::dot(offset, along);
        // Skips widgets level with or behind the current one, so there is no wrapping round: with
        // nothing ahead the result is null and Feed keeps the selection.
        if (ahead <= 0.5f) {
            continue;
        }
        // The cross product gives the sideways distance. Moving right, an offset of (100, 0)
        // scores 100 and (60, 30) scores 60 + 2 * 30 = 120, so the first wins though it is farther
        // away. On a tie the widget tracked earlier stays.
        const float score = ahead + 2.0f * std::abs(offset.x * along.y - offset.y * along.x);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* MenuNavigator::FirstFocus() const {
    if (m_first && Focusable(*m_first)) {
        return m_first;
    }
    Selectable* first = nullptr;
    float bestScore = -std::numeric_limits<float>::max();
    for (Selectable* candidate : m_tracked) {
        if (!Focusable(*candidate)) {
            continue;
        }
        const Vector2 at = CenterOf(*candidate);
        // Favours the top-left, with y going up: a centre at (100, 600) scores 500 and beats (50,
        // 500) at 450.
        if (at.y - at.x > bestScore) {
            bestScore = at.y - at.x;
            first = candidate;
        }
    }
    return first;
}

Vector2 MenuNavigator::MoveThisFrame(const InputSystem& input) {
    auto pressed = [&](Key key, ControllerButton pad) {
        return input.GetKeyDown(key) || input.GetControllerButtonDown(pad);
    };
    Vector2 move{0.0f};
    move.x = (pressed(Key::Right, ControllerButton::DPadRight) ? 1.0f : 0.0f) -
             (pressed(Key::Left, ControllerButton::DPadLeft) ? 1.0f : 0.0f);
    move.y = (pressed(Key::Up, ControllerButton::DPadUp) ? 1.0f : 0.0f) -
             (pressed(Key::Down, ControllerButton::DPadDown) ? 1.0f : 0.0f);
    const Vector2 stick = StickStep(input);
    // The stick counts only when its step changes, so holding it moves once, and letting go gives
    // a zero move. Keys and D-pad win over it.
    if (move == Vector2(0.0f) && stick != m_stickWas) {
        move = stick;
    }
    // Stored even when a key supplied the move, so a stick pushed at the same time does not add a
    // second move on the next call.
    m_stickWas = stick;
    return move;
}

void MenuNavigator::Feed(const InputSystem& input) {
    if (m_selected && !Focusable(*m_selected)) {
        m_selected = nullptr;
    }
    const Vector2 move = MoveThisFrame(input);
    if (move != Vector2(0.0f)) {
        if (Selectable* next = FindNext(move)) {
            m_selected = next;
        }
    }
    if (input.GetKeyDown(Key::Enter) || input.GetControllerButtonDown(ControllerButton::A)) {
        // With nothing selected, the first press only shows where the focus is; the next one
        // submits. A move in the same call has already been applied, so submit goes to the newly
        // selected widget.
        if (!m_selected) {
            m_selected = FirstFocus();
        } else {
            m_selected->OnSubmit();
        }
    }
    if (input.GetKeyDown(Key::Escape) || input.GetControllerButtonDown(ControllerButton::B)) {
        OnCancel.NotifyListed();
    }
}

} // namespace engine
