/*
 * Supplies the numbers behind weighted picks, either from a generator owned by the provider or
 * from the engine's shared one.
 */
#include "game/data/RandomizationProviders.h"

#include "engine/core/Random.h"

namespace game::WeightedRandomization {

std::shared_ptr<IRandomizationProvider> SystemRandomizationProvider::Default() {
    // Each call makes a provider with a freshly seeded generator, so its sequence starts over;
    // keep the pointer to continue one.
    return std::make_shared<SystemRandomizationProvider>();
}

// The top 53 bits over 2^53: every double it can give is below 1.
double SystemRandomizationProvider::NextRandomValue() {
    constexpr double kUnit = 1.0 / 9007199254740992.0; // 2^-53
    return static_cast<double>(rand() >> 11) * kUnit;
}

std::shared_ptr<IRandomizationProvider> EngineRandomizationProvider::Default() {
    return std::make_shared<EngineRandomizationProvider>();
}

double EngineRandomizationProvider::NextRandomValue() {
    return static_cast<double>(engine::Random::Value());
}

} // namespace game::WeightedRandomization
