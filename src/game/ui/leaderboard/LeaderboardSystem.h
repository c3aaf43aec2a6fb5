#pragma once

#include "game/data/Resource.h"
#include "game/ui/leaderboard/PlayerData.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Asset;
class Transform;
} // namespace engine

namespace game {

class PlayerInfoHandler;
struct RivalNames;

// A leaderboard made up afresh each time it becomes active, around the player's stored best score:
// one rival just above it, the player ("You", in white), and nine rivals below. Nothing of it is stored.
class LeaderboardSystem : public engine::Component {
    ENGINE_COMPONENT(LeaderboardSystem)

public:
    static constexpr int kRivalsBelow = 9;
    static constexpr const char* kPlayerRowName = "You";

    engine::Ref<engine::Transform> leaderboardParent; // the rows go under it, best first
    Resource<PlayerInfoHandler> leaderboardEntryPrefab;
    std::string rivalNames = "Leaderboard/RivalNames"; // resource path of the names' list

    std::vector<PlayerData> playerDataList; // the board now shown, best first
    std::vector<engine::Ref<PlayerInfoHandler>> leaderboardEntries;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;

    // The board for best score `bestScore`, best first; rivals named from `names` (not empty).
    static std::vector<PlayerData> Generate(int bestScore, const RivalNames& names);

private:
    void OnNamesArrived(const std::shared_ptr<RivalNames>& names);
    void Build(const std::vector<PlayerData>& board, const engine::Asset& entryTemplate);
    void Clear();
};

} // namespace game
