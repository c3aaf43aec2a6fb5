#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <initializer_list>
#include <utility>

namespace game {

// Adds (or removes) each handler of `owner` as the click listener of its button. A button the
// template leaves out has no listener.
template <class T>
void ListenClicks(T* owner,
                  std::initializer_list<std::pair<engine::Ref<engine::Button>, void (T::*)()>> clicks,
                  bool add) {
    for (const auto& [button, handler] : clicks) {
        if (button && add) {
            button->OnClick += engine::Delegate<void()>(owner, handler);
        } else if (button) {
            button->OnClick -= engine::Delegate<void()>(owner, handler);
        }
    }
}

} // namespace game
