#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/itemunlock/ItemUnlockViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// The moment a new vehicle is the player's: the template's own celebration, animated in and out. It
// listens to nothing and does not read its argument (an ItemUnlockViewData).
class ItemUnlockViewController : public BaseUiViewController<ItemUnlockViewRefs> {
    ENGINE_COMPONENT(ItemUnlockViewController)

public:
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
};

} // namespace game
