/*
 * Describes the heat levels to the field visitor, checks them and hands them out by index.
 * Initialize logs what Validate finds and carries on, so a list with problems stays loaded.
 * GetHeatData does its own range check for that reason.
 */
#include "game/data/HeatConfig.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

// KillCount is not described, so it keeps its default when the fields are visited.
void HeatViewData::Describe(engine::FieldVisitor& v) {
    v.Field("HeatLevel", HeatLevel);
    v.Field("MaxKillCount", MaxKillCount);
    v.Field("MaxEnemyUnits", MaxEnemyUnits);
    v.Field("DebugData", DebugData);
}

void HeatData::Describe(engine::FieldVisitor& v) {
    // This Describe hides the base one, so the shared fields are visited only through this call.
    HeatViewData::Describe(v);
    v.AssetField("EnemyPrefab", EnemyPrefab.ResourcePath);
    v.Field("Description", Description);
}

void HeatConfig::Validate(std::vector<std::string>& problems) const {
    if (m_heatLevels.empty()) {
        problems.emplace_back("/m_heatLevels: lists no heat level; a run needs at least one");
    }
    for (size_t i = 0; i < m_heatLevels.size(); ++i) {
        if (m_heatLevels[i].MaxEnemyUnits < 0) {
            problems.push_back("/m_heatLevels/" + std::to_string(i) +
                               "/MaxEnemyUnits: expected 0 or more, found " +
                               std::to_string(m_heatLevels[i].MaxEnemyUnits));
        }
    }
}

void HeatConfig::Initialize() {
    std::vector<std::string> problems;
    Validate(problems);
    for (const std::string& problem : problems) {
        engine::Log::Error("HeatConfig: {}", problem);
    }
    engine::Log::Info("HeatConfig ---> Initialized...");
}

const HeatData& HeatConfig::GetHeatData(int index) const {
    // The search comes before the range check, so a marked level is returned even for index -1 or
    // an empty run of valid indexes.
    auto debug =
        std::find_if(m_heatLevels.begin(), m_heatLevels.end(), [](const HeatData& d) { return d.DebugData; });
    if (debug != m_heatLevels.end()) {
        return *debug;
    }
    // With three levels, 0 to 2 pass and 3 throws; an empty list throws for every index.
    if (index < 0 || index >= GetMaxHeatLevel()) {
        throw std::out_of_range("HeatConfig has no heat level " + std::to_string(index) + " (it has " +
                                std::to_string(GetMaxHeatLevel()) + ")");
    }
    return m_heatLevels[static_cast<size_t>(index)];
}

} // namespace game
