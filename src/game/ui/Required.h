#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// What a template-set reference of `owner` points at; a template that left it out is named in the
// error ("Views/HUD (HudViewRefs): MoneyText is not set").
template <class T>
T& Required(const engine::Ref<T>& reference, const engine::Component& owner, std::string_view field) {
    if (!reference) {
        throw std::logic_error(owner.DebugName() + ": " + std::string(field) + " is not set");
    }
    return *reference;
}

} // namespace game
