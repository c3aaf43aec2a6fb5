#pragma once

#include <memory>

namespace engine {
class LocalAdNetwork;
class World;
} // namespace engine

namespace game {

// The ad network of a desktop run: the local network set up from the ad settings, installed as the
// current network while this lives, with its card and banner drawn over everything. Settings that
// cannot be read make every initialisation fail, naming the problem.
class LocalAds {
public:
    explicit LocalAds(engine::World& world);
    ~LocalAds();
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    engine::LocalAdNetwork& Network() { return *m_network; }

private:
    std::unique_ptr<engine::LocalAdNetwork> m_network;
};

} // namespace game
