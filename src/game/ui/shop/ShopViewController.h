#pragma once

#include "game/data/Enums.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/shop/ShopViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <any>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Asset;
}

namespace game {

class ItemSlot;

// The shop: a slot per vehicle of the catalogue, the coin and best-score totals, and the way back
// home. The camera frames the level's vehicle display meanwhile, which shows the touched vehicle.
class ShopViewController : public BaseUiViewController<ShopViewRefs> {
    ENGINE_COMPONENT(ShopViewController)

public:
    std::map<std::string, engine::Ref<ItemSlot>> Items; // by the item's resource path

    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void BuildSlots(const std::shared_ptr<const engine::Asset>& slotTemplate);
    void DestroySlots();
    void OnValueChanged(Value key, int value);
    void OnReturnClicked();
    void OnBackKey();
    void Subscribe(bool add);

    BackKeyGate m_backKey{View::Shop};
};

} // namespace game
