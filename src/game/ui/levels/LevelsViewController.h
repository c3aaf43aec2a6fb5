#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/levels/LevelsViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Asset;
}

namespace game {

class LevelInfo;
class LevelSlot;
struct LevelData;

// Where the player picks the environment and starts the run: a slot per level of the catalogue, a
// previous/next pair stepping through them (each unlocked level passed becomes the selected one), and
// the play button, shown only on an unlocked level, which loads it and starts the game.
class LevelsViewController : public BaseUiViewController<LevelsViewRefs> {
    ENGINE_COMPONENT(LevelsViewController)

public:
    using SlotEntry = std::pair<std::string, engine::Ref<LevelSlot>>; // by the level's resource path

    std::vector<SlotEntry> Slots;               // in catalogue order
    const game::LevelData* LevelData = nullptr; // the level last picked
    int Index = 0;                              // position in Slots of the previewed level

    void OnEnable() override;
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    // The catalogue's current (selected) level, or null.
    const game::LevelData* GetCurrentLevel() const;

private:
    void BuildSlots(const std::shared_ptr<const engine::Asset>& slotTemplate);
    void DestroySlots();
    void UpdatePreview();
    void NamePreviewed(const game::LevelData& level);
    void Step(int by);
    void OnClickLevel(const game::LevelData& data);
    void OnNextClicked() { Step(1); }
    void OnPreviousClicked() { Step(-1); }
    void OnPlayClicked();
    void OnReturnClicked();
    void OnBackKey();
    void Subscribe(bool add);
    void ShowTotals();
    void RefreshStepButtons();
    void KeepInView();

    bool m_playRequested = false; // since the last Show
    BackKeyGate m_backKey{View::Levels};
};

} // namespace game
