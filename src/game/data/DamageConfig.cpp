/*
 * Holds the table of what obstacles cost the car and finds an entry by its tag in a linear search.
 */
#include "game/data/DamageConfig.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

void ObstacleInfo::Describe(engine::FieldVisitor& v) {
    v.Field("Obstacle", Obstacle);
    v.Field("Damage", Damage);
    v.Field("Destructible", Destructible);
}

void DamageConfig::Initialize() {
    engine::Log::Info("DamageConfig ---> Initialized.");
}

const ObstacleInfo* DamageConfig::GetObstacle(std::string_view tag) const {
    auto found = std::find_if(Obstacles.begin(), Obstacles.end(), [tag](const ObstacleInfo& info) {
        return engine::EnumName(info.Obstacle) == tag;
    });
    // The result points into Obstacles, so changing that vector can leave it dangling.
    return found == Obstacles.end() ? nullptr : &*found;
}

} // namespace game
