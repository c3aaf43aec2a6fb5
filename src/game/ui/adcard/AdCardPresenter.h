#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Asset;
class LocalAdNetwork;
class World;
} // namespace engine

namespace game {

class AdCardRefs;

// Draws what the local ad network shows: the full-screen advertisement card, with the game's own
// vehicles and levels, its countdown and its close button, and the banner strip. It follows the
// network installed as current and shows nothing when that is another kind of network.
class AdCardPresenter : public engine::Component {
    ENGINE_COMPONENT(AdCardPresenter)

public:
    static constexpr const char* kTemplatePath = "AdCard";
    static constexpr int kSortingOrder = 100; // over every view

    // An object of its own, on its own canvas, kept across scene loads.
    static AdCardPresenter& Create(engine::World& world);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Null until the template has arrived.
    AdCardRefs* Refs() const;

private:
    void OnTemplate(const std::shared_ptr<const engine::Asset>& asset);
    void PresentCard(engine::LocalAdNetwork& network);
    void PresentBadges(const char* kind, bool testMode);
    void PresentBanner(const engine::LocalAdNetwork& network);
    void FillHouseAd();
    void OnClose();
    void OnBodyClick();

    engine::Ref<AdCardRefs> m_refs;
    bool m_cardUp = false;
    int m_nextHouseAd = 0;
};

} // namespace game
