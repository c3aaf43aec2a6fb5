#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct Item;

// One vehicle in the shop's list: its thumbnail, the lock overlay of its unlock type, the mark of the
// selected vehicle and the mark of the one previewed. A touch (or Enter on its focused button)
// previews the vehicle, and selects it when it is owned.
class ItemSlot : public engine::Component {
    ENGINE_COMPONENT(ItemSlot)

public:
    engine::Ref<engine::UiImage> m_thumbnail;
    engine::Ref<engine::Text> m_nameText; // optional: the vehicle's name, from its resource path
    engine::Ref<engine::Text> m_costText; // optional: what the locked vehicle asks for ("500", "3 ADS")
    engine::Ref<engine::GameObject> m_selectedState;
    engine::Ref<engine::GameObject> m_lockedAdState;
    engine::Ref<engine::GameObject> m_lockedLevelState;
    engine::Ref<engine::GameObject> m_lockedCoinsState;
    engine::Ref<engine::GameObject> m_lockedScoresState;
    engine::Ref<engine::GameObject> m_previewSelection;
    engine::Ref<engine::Button> m_button; // the slot's touch area and key focus

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // `data` is the catalogue's record, which outlives the slot.
    void Initialize(Item& data);
    // The item shown; null until Initialize.
    const game::Item* GetItem() const { return Item; }
    // What a touch on the slot does.
    void OnPointerClick();

private:
    void OnItemClicked(const game::Item& data);
    void OnItemLocked();
    void OnItemUnlocked();
    void OnItemSelected();
    void OnItemUnselected();
    void Subscribe(bool add);

    game::Item* Item = nullptr;
    bool m_subscribed = false;
};

} // namespace game
