/*
 * Builds a leaderboard of invented rivals around the player's stored best score each time the
 * component is enabled. OnEnable clears the old rows and loads the names, OnNamesArrived checks
 * them and generates the scores, and Build makes the rows once their template has loaded. Either
 * load may finish later, so both callbacks check that the component still exists and is enabled
 * before going on.
 */
#include "game/ui/leaderboard/LeaderboardSystem.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/Required.h"
#include "game/ui/leaderboard/PlayerInfoHandler.h"
#include "game/ui/leaderboard/RivalNames.h"

#include "engine/assets/Asset.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>

namespace game {
namespace {

// Where the names came from, for a message a designer can act on.
std::string FileOf(const std::string& resourcePath) {
    // Falls back to the resource path when no asset is found, so the message still names
    // something.
    const AssetPtr asset = ResourceLoader::GetResource(resourcePath);
    return asset ? asset->File().string() : resourcePath;
}

} // namespace

void LeaderboardSystem::Describe(engine::FieldVisitor& v) {
    v.Field("leaderboardParent", leaderboardParent);
    v.AssetField("leaderboardEntryPrefab", leaderboardEntryPrefab.ResourcePath);
    v.AssetField("rivalNames", rivalNames);
}

// The names and the row template are pooled after the first showing and then arrive inside this call.
void LeaderboardSystem::OnEnable() {
    Clear();
    engine::Ref<LeaderboardSystem> self(this);
    ResourceLoader::Load<RivalNames>(rivalNames, [self](const std::shared_ptr<RivalNames>& names) {
        if (self && self->IsActiveAndEnabled()) {
            self->OnNamesArrived(names);
        }
    });
}

void LeaderboardSystem::OnNamesArrived(const std::shared_ptr<RivalNames>& names) {
    if (!names) {
        return; // the loader has said what was wrong
    }
    std::vector<std::string> problems;
    names->Validate(problems);
    // Every problem is logged before giving up, so a designer can correct the whole list in one
    // pass.
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            engine::Log::Error("Leaderboard: {}: {}; no leaderboard is shown", FileOf(rivalNames), problem);
        }
        return;
    }
    // The best score is read here, before the row template loads, so the board keeps this value
    // even if the rows arrive later.
    std::vector<PlayerData> board = Generate(Events::GetValue(Value::BestScore), *names);
    engine::Ref<LeaderboardSystem> self(this);
    ResourceLoader::Load<PlayerInfoHandler>(
        leaderboardEntryPrefab.ResourcePath, [self, board = std::move(board)](const AssetPtr& entryTemplate) {
            if (!self || !self->IsActiveAndEnabled()) {
                return;
            }
            if (!entryTemplate) {
                engine::Log::Error("Leaderboard: the row \"{}\" is not a PlayerInfoHandler template",
                                   self->leaderboardEntryPrefab.ResourcePath);
                return;
            }
            self->Build(board, *entryTemplate);
        });
}

// With a best score of 500 and a draw of 40, the first rival gets 540, the player 500 and the
// others a draw that starts at 0 and is bounded by 500.
std::vector<PlayerData> LeaderboardSystem::Generate(int bestScore, const RivalNames& names) {
    std::vector<PlayerData> board;
    board.push_back({names.Draw(), bestScore + engine::Random::Range(1, 100)});
    board.push_back({RivalNames::kPlayerName, bestScore});
    for (int i = 1; i <= kRivalsBelow; ++i) {
        // The number keeps repeated draws apart: the same name drawn for 1 and 2 gets two
        // different endings.
        board.push_back({names.Draw() + std::to_string(i), engine::Random::Range(0, bestScore)});
    }
    // Stability settles ties: the player was added before the lower rivals, so one with an equal
    // score stays below.
    std::stable_sort(board.begin(), board.end(),
                     [](const PlayerData& a, const PlayerData& b) { return a.score > b.score; });
    return board;
}

// A showing that follows another before its rows arrived replaces them: one board at a time.
void LeaderboardSystem::Build(const std::vector<PlayerData>& board, const engine::Asset& entryTemplate) {
    Clear();
    playerDataList = board;
    // The player's row is found by its marker name, since sorting has moved it; the marker is
    // replaced by kPlayerRowName on screen.
    const auto player = std::find_if(board.begin(), board.end(), [](const PlayerData& row) {
        return row.name == RivalNames::kPlayerName;
    });
    const auto playerIndex = player - board.begin();
    // Without a parent set in the template, rows go under this component's own transform.
    engine::Transform* parent = leaderboardParent ? leaderboardParent.Get() : &GetTransform();
    for (size_t i = 0; i < board.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(entryTemplate, parent);
        PlayerInfoHandler* entry = made ? made->GetComponent<PlayerInfoHandler>() : nullptr;
        if (!entry) {
            return;
        }
        leaderboardEntries.emplace_back(entry);
        engine::Text& nameText = Required(entry->playerNameText, *entry, "playerNameText");
        nameText.Content = board[i].name;
        if (static_cast<std::ptrdiff_t>(i) == playerIndex) {
            nameText.Color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
            nameText.Content = kPlayerRowName;
        }
        Required(entry->playerScoreText, *entry, "playerScoreText").Content = std::to_string(board[i].score);
    }
}

// Old rows leave the list at once; their objects go at the end of the frame.
void LeaderboardSystem::Clear() {
    playerDataList.clear();
    for (const engine::Ref<PlayerInfoHandler>& entry : leaderboardEntries) {
        if (entry) {
            // Hidden first because destruction waits for the end of the frame, and old rows would
            // otherwise show beside the new ones until then.
            entry->GetGameObject().SetActive(false);
            GetWorld().Destroy(entry->GetGameObject());
        }
    }
    leaderboardEntries.clear();
}

} // namespace game
