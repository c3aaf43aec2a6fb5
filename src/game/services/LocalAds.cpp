/*
 * Builds the local ad network from the settings asset and publishes it as the current one.
 */
#include "game/services/LocalAds.h"

#include "game/services/AdSettingsAsset.h"
#include "game/ui/adcard/AdCardPresenter.h"

#include "engine/platform/LocalAdNetwork.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

LocalAds::LocalAds(engine::World& world) {
    std::vector<std::string> errors;
    std::optional<engine::AdSettings> settings = LoadAdSettings(errors);
    // Unreadable settings fall back to defaults, and the first error goes along as the network's
    // fault text.
    m_network = std::make_unique<engine::LocalAdNetwork>(world, settings.value_or(engine::AdSettings{}),
                                                         errors.empty() ? std::string() : errors.front());
    engine::AdNetwork::SetCurrent(m_network.get());
    AdCardPresenter::Create(world);
}

LocalAds::~LocalAds() {
    // The body runs before m_network is destroyed, so the current pointer never refers to a dead
    // network.
    engine::AdNetwork::SetCurrent(nullptr);
}

} // namespace game
