#pragma once

#include "game/data/Enums.h"

#include "engine/assets/FieldVisitor.h"

#include <string_view>
#include <vector>

namespace game {

// What hitting one kind of obstacle costs the car.
struct ObstacleInfo {
    game::Obstacle Obstacle = game::Obstacle::Rock;
    int Damage = 0;            // points of armour, then health
    bool Destructible = false; // an indestructible obstacle wrecks the car outright

    void Describe(engine::FieldVisitor& v);
};

class DamageConfig {
public:
    static constexpr std::string_view kTypeName = "DamageConfig";

    std::vector<ObstacleInfo> Obstacles;

    void Describe(engine::FieldVisitor& v) { v.Field("Obstacles", Obstacles); }
    void Initialize();

    // The first entry whose obstacle name is exactly `tag`, or null.
    const ObstacleInfo* GetObstacle(std::string_view tag) const;
};

} // namespace game
