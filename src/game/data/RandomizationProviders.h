#pragma once

#include <memory>
#include <random>

namespace game::WeightedRandomization {

// Where a weighted pick draws its number from.
class IRandomizationProvider {
public:
    virtual ~IRandomizationProvider() = default;
    virtual double NextRandomValue() = 0;
};

// The standard library's generator with its default seed: [0, 1), 1 excluded.
class SystemRandomizationProvider : public IRandomizationProvider {
public:
    static std::shared_ptr<IRandomizationProvider> Default();
    double NextRandomValue() override;

private:
    std::mt19937_64 rand;
};

// The engine's one seeded generator, so picks repeat with the run's seed: [0, 1], both ends included.
class EngineRandomizationProvider : public IRandomizationProvider {
public:
    static std::shared_ptr<IRandomizationProvider> Default();
    double NextRandomValue() override;
};

} // namespace game::WeightedRandomization
