#pragma once

#include "game/data/DecimalTotal.h"
#include "game/data/RandomizationProviders.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace game::WeightedRandomization {

template <class T> struct WeightedChance {
    T Value{};
    float Weight = 0.0f;
    float AdjustedWeight = 0.0f; // cumulative, in ascending-weight order; 0 until first computed
};

// Picks one of a set of values, each with its chance. The chances must add up to exactly 1 (to 7
// significant digits); a pick walks the cumulative weights with a draw from the provider. Refusals are
// thrown: std::invalid_argument for a 0 weight, std::logic_error for weights that do not total 1.
template <class T> class WeightedRandomizer {
public:
    std::shared_ptr<IRandomizationProvider> Provider; // the engine's generator until set

    const std::vector<std::shared_ptr<WeightedChance<T>>>& Weights() const { return weights; }
    bool IsAdjusted() const { return adjusted; }

    void AddOrUpdateWeight(const T& value, float weight) {
        if (weight == 0.0f) {
            throw std::invalid_argument("weighted value cannot have a 0% chance.");
        }
        if (auto found = Find(value); found != weights.end()) {
            (*found)->Weight = weight;
        } else {
            weights.push_back(std::make_shared<WeightedChance<T>>(WeightedChance<T>{value, weight, 0.0f}));
        }
        adjusted = false;
    }

    void RemoveWeight(const T& value) {
        if (auto found = Find(value); found != weights.end()) {
            weights.erase(found);
            adjusted = false;
        }
    }

    void ClearWeights() {
        weights.clear();
        adjusted = false;
    }

    // Writes the cumulative weights, checks that the weights total 1, then orders the entries by them.
    void CalculateAdjustedWeights() {
        auto byWeight = weights;
        std::stable_sort(byWeight.begin(), byWeight.end(),
                         [](const auto& a, const auto& b) { return a->Weight < b->Weight; });
        DecimalTotal total;
        float previous = 0.0f;
        for (const auto& chance : byWeight) {
            total.Add(chance->Weight);
            chance->AdjustedWeight = chance->Weight + previous;
            previous = chance->AdjustedWeight;
        }
        if (!total.IsExactlyOne()) {
            throw std::logic_error("The weights of all items must add up to 1.0 ");
        }
        std::stable_sort(byWeight.begin(), byWeight.end(),
                         [](const auto& a, const auto& b) { return a->AdjustedWeight < b->AdjustedWeight; });
        weights = std::move(byWeight);
        adjusted = true;
    }

    T GetNext() {
        if (!Provider) {
            Provider = EngineRandomizationProvider::Default();
        }
        if (!adjusted) {
            CalculateAdjustedWeights();
        }
        const double draw = Provider->NextRandomValue();
        for (const auto& chance : weights) {
            if (static_cast<double>(chance->AdjustedWeight) >= draw) {
                return chance->Value;
            }
        }
        // Float accumulation can leave the last cumulative weight just under a draw of 1: that draw
        // belongs to the last entry's interval.
        return weights.back()->Value;
    }

private:
    auto Find(const T& value) {
        return std::find_if(weights.begin(), weights.end(),
                            [&value](const auto& chance) { return chance->Value == value; });
    }

    std::vector<std::shared_ptr<WeightedChance<T>>> weights;
    bool adjusted = false;
};

} // namespace game::WeightedRandomization
