#pragma once

#include "engine/platform/MemoryPreferenceStore.h"

#include <memory>

namespace engine {
class World;
}
namespace game {
class LocalAds;
}

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// The real game scene and assets, headless, the autopilot driving the first level. A run's patches
// lie mostly behind the car, where it has been; the extra ones go there, in a long trail of lattice
// cells starting 1000 units behind the start.
class GameScene {
public:
    explicit GameScene(int patches);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    engine::World& GetWorld() { return *m_world; }
    int Patches() const;

private:
    engine::MemoryPreferenceStore m_preferences;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<game::LocalAds> m_ads;
};

} // namespace bench
