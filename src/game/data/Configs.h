#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace game {

class DamageConfig;
class GameConfig;
class HeatConfig;
class LevelsConfig;
class PowerupsContainer;
class RoundingNumbers;
class ShopConfig;
class SoundsConfig;
class TeamConfig;
class UpgradesConfig;
class WeaponsConfig;

// The configuration assets, each loaded once at start-up and kept for the whole run. A slot is empty
// until its asset has arrived.
class Configs {
public:
    Configs() = delete;

    static inline std::shared_ptr<::game::GameConfig> GameConfig;
    static inline std::shared_ptr<::game::ShopConfig> ShopConfig;
    static inline std::shared_ptr<::game::TeamConfig> TeamConfig;
    static inline std::shared_ptr<::game::HeatConfig> HeatConfig;
    static inline std::shared_ptr<::game::DamageConfig> DamageConfig;
    static inline std::shared_ptr<::game::LevelsConfig> LevelsConfig;
    static inline std::shared_ptr<::game::WeaponsConfig> WeaponsConfig;
    static inline std::shared_ptr<::game::RoundingNumbers> RoundingNumbers;
    static inline std::shared_ptr<::game::SoundsConfig> SoundsConfig;
    static inline std::shared_ptr<::game::PowerupsContainer> PowerupsContainer;
    static inline std::shared_ptr<::game::UpgradesConfig> UpgradesConfig;

    // The loaded asset of a slot; throws std::logic_error naming it when it has not arrived.
    template <class T> static T& Get(const std::shared_ptr<T>& slot) {
        if (!slot) {
            throw std::logic_error(std::string(T::kTypeName) + " is not loaded");
        }
        return *slot;
    }

    // Empties every slot. The game never does; tests start from nothing with it.
    static void Clear();
};

} // namespace game
