#pragma once

#include "game/data/Enums.h"

#include "engine/core/Delegate.h"

#include <cstdint>

namespace engine {
class Component;
class Selectable;
} // namespace engine

namespace game {

// Escape or the controller's B while a view is up: the view's handler hears it through the menu
// navigator, from its activation to the end of its leave animation.
void ListenBackKey(engine::Component& owner, const engine::Delegate<void()>& handler, bool add);

// Whether one view answers the back key now. A leaving view still hears it, and a view that the same
// key just brought up hears it in the same frame; only the view in play, shown before this frame,
// answers, so one press goes back one step.
class BackKeyGate {
public:
    explicit BackKeyGate(View view) : m_view(view) {}

    void Shown();
    bool Open() const;

private:
    View m_view;
    std::int64_t m_shownFrame = -1;
};

// A player moving the focus with keys or a controller keeps it when a new view comes up: a focus left
// on another view moves to `first`, this view's main widget. Without a focus (a mouse or touch player)
// nothing is highlighted.
void CarryFocus(engine::Component& owner, engine::Selectable* first);

} // namespace game
