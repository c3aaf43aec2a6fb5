#pragma once

#include "engine/core/HandlerList.h"

namespace engine {
class Button;
class Component;
} // namespace engine

namespace game {

// Adds or removes a click listener; a button the template left out is passed by.
void ListenToClick(engine::Button* button, const engine::Delegate<void()>& handler, bool add);

// Adds or removes a listener of the menu navigator's cancel (Escape, controller B) in the world of
// `owner`.
void ListenToCancel(engine::Component& owner, const engine::Delegate<void()>& handler, bool add);

// Cancel as a view's back key: clicks `back` when it can be touched now (shown, and not inside a group
// still animating in or covered by an overlay that switches interaction off). True when it clicked.
bool PressBack(engine::Button* back);

} // namespace game
