#pragma once

#include "engine/core/HandlerList.h"

namespace game {

// The engine's callback idiom, by the names the game's hub and data use.
using engine::Delegate;
using engine::HandlerList;

} // namespace game
