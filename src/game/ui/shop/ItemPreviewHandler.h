#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class Asset;
class Button;
class GameObject;
class Text;
class Transform;
class UiImage;
class UiParticles;
} // namespace engine

namespace game {

struct Item;

// The shop's preview panel: the touched vehicle's picture (or a 3D model when it has a preview
// template), the hint saying how it unlocks, and the actions of its unlock type: buy with coins (or
// free coins for a rewarded ad when short), watch rewarded ads towards it, or claim it at a level.
class ItemPreviewHandler : public engine::Component {
    ENGINE_COMPONENT(ItemPreviewHandler)

public:
    static constexpr int kFreeCoins = 50; // per rewarded ad watched for coins

    engine::Ref<engine::UiImage> m_previewImage;
    engine::Ref<engine::Text> m_priceText;
    engine::Ref<engine::GameObject> m_tipImage;
    engine::Ref<engine::Text> m_tipText;
    engine::Ref<engine::Button> m_buyButton;
    engine::Ref<engine::Button> m_watchButton;
    engine::Ref<engine::Button> m_unlockButton;
    engine::Ref<engine::Button> m_rewardedButton;
    engine::Ref<engine::Transform> m_itemModelParent;
    engine::Ref<engine::UiParticles> coinsParticles;

    engine::Ref<engine::Transform> m_itemModel;  // the current 3D preview, or null
    game::Item* m_currentSelectedItem = nullptr; // the previewed item, from the catalogue
    int m_adCounter = 0;                         // ads watched so far for the previewed item

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Where the rewarded ads watched towards an item are kept.
    static std::string CounterKey(const game::Item& item);
    static int StoredCounter(const game::Item& item);

    // Brings the panel in line with the previewed item and the stored coins.
    void Refresh();

private:
    void OnItemClicked(const game::Item& data);
    void OnBuyClicked();
    void OnWatchClicked();
    void OnUnlockClicked();
    void OnRewardedClicked();
    void OnAdWatchedForItem(const std::string& key, bool watched);
    void OnAdWatchedForCoins(bool watched);
    void ShowPicture(const game::Item& item);
    void ShowModel(const std::string& key, const std::shared_ptr<const engine::Asset>& preview);
    void Subscribe(bool add);
};

} // namespace game
