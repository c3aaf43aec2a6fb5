#pragma once

#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One heat level as the designer sets it.
struct HeatViewData {
    int HeatLevel = 0;      // number of stars; descriptive only
    int MaxKillCount = 0;   // pursuers to destroy to reach the next level
    int MaxEnemyUnits = 0;  // pursuers allowed alive at once
    int KillCount = 0;      // not kept up to date by anyone
    bool DebugData = false; // when set on any level, that level is used for every heat index

    void Describe(engine::FieldVisitor& v);
};

struct HeatData : HeatViewData {
    Resource<engine::GameObject> EnemyPrefab; // the pursuer of this level; may be empty
    std::string Description;                  // designer's note

    void Describe(engine::FieldVisitor& v);
};

class HeatConfig {
public:
    static constexpr std::string_view kTypeName = "HeatConfig";

    void Describe(engine::FieldVisitor& v) { v.Field("m_heatLevels", m_heatLevels); }
    void Initialize();
    // What a run could not play with, one line per problem starting with its JSON path.
    void Validate(std::vector<std::string>& problems) const;

    int GetMaxHeatLevel() const { return static_cast<int>(m_heatLevels.size()); }
    // The debug level when one is marked; otherwise level `index`. Throws std::out_of_range past the end.
    const HeatData& GetHeatData(int index) const;

private:
    std::vector<HeatData> m_heatLevels; // in level order
};

} // namespace game
