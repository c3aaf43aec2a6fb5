#pragma once

#include "engine/core/Delegate.h"

namespace engine {
class Component;
class Selectable;
} // namespace engine

namespace game {

// Escape or the controller's B while the view of `owner` is up: `handler` runs (the view checks that
// it is still the view in play, since a leaving view hears it until its animation ends).
void ListenBackKey(engine::Component& owner, const engine::Delegate<void()>& handler, bool add);

// A player moving the focus with keys or a controller keeps it when a new view comes up: a focus left
// on another view moves to `first`, this view's main widget. Without a focus (a mouse or touch player)
// nothing is highlighted.
void CarryFocus(engine::Component& owner, engine::Selectable* first);

} // namespace game
