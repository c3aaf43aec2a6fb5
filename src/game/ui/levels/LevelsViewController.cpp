/*
 * Drives the level selection view. Show loads the slot template, builds a slot per catalogue level
 * and previews the one at Index. Touches, steps and the view's own calls all pass through
 * Events::ClickLevel, which comes back to OnClickLevel; that is where the selection, the play
 * button and Index are brought into line. Index is a position in Slots, so it has to be clamped
 * whenever the list may have changed.
 */
#include "game/ui/levels/LevelsViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/levels/LevelSlot.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace game {

void LevelsViewController::OnEnable() {
    BaseUiViewController::OnEnable();
    DestroySlots();
}

const LevelData* LevelsViewController::GetCurrentLevel() const {
    return Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
}

void LevelsViewController::RegisterEvents() {
    Subscribe(true);
}

void LevelsViewController::UnregisterEvents() {
    Subscribe(false);
}

// Adding and removing share this one list of handlers, so a handler added here is also taken off
// again.
void LevelsViewController::Subscribe(bool add) {
    Events::OnClickLevel.SetSubscribed({this, &LevelsViewController::OnClickLevel}, add);
    LevelsViewRefs& refs = Refs();
    ListenClicks(this,
                 {{refs.NextButton, &LevelsViewController::OnNextClicked},
                  {refs.PreviousButton, &LevelsViewController::OnPreviousClicked},
                  {refs.ReturnButton, &LevelsViewController::OnReturnClicked},
                  {refs.PlayButton, &LevelsViewController::OnPlayClicked}},
                 add);
    ListenBackKey(*this, {this, &LevelsViewController::OnBackKey}, add);
}

void LevelsViewController::Show(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_playRequested = false;
    m_backKey.Shown();
    CarryFocus(*this, Refs().PlayButton.Get());
    ShowTotals();
    // The slot template is pooled after the first showing and then arrives inside this call.
    engine::Ref<LevelsViewController> self(this);
    ResourceLoader::Load<LevelSlot>(Refs().LevelSlotPrefab, [self](const AssetPtr& slotTemplate) {
        // The load may finish after the view has been destroyed or switched off, and then there is
        // nothing to fill.
        if (!self || !self->IsActiveAndEnabled()) {
            return;
        }
        self->BuildSlots(slotTemplate);
        self->UpdatePreview();
        // Read after UpdatePreview, whose own pick may have changed the selection. If the
        // previewed level was locked, the selection did not move, and this click brings the view
        // back to the current level.
        if (const game::LevelData* current = self->GetCurrentLevel()) {
            Events::ClickLevel(*current);
        }
    });
}

void LevelsViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void LevelsViewController::ShowTotals() {
    Refs().Require(Refs().TotalCoinsText, "TotalCoinsText").Content =
        std::to_string(Events::GetValue(Value::Coin));
    Refs().Require(Refs().TotalScoresText, "TotalScoresText").Content =
        std::to_string(Events::GetValue(Value::BestScore));
}

// Old slots leave the list and the hub at once; their objects go at the end of the frame.
void LevelsViewController::DestroySlots() {
    for (SlotEntry& entry : Slots) {
        if (entry.second) {
            engine::GameObject& slot = entry.second->GetGameObject();
            // The slot object still exists until the end of the frame; switching it off lets
            // LevelSlot::OnDisable take it off the click event before then.
            slot.SetActive(false);
            GetWorld().Destroy(slot);
        }
    }
    Slots.clear();
}

void LevelsViewController::BuildSlots(const std::shared_ptr<const engine::Asset>& slotTemplate) {
    DestroySlots();
    if (!slotTemplate) {
        return; // the loader has said what was wrong
    }
    engine::RectTransform& container = Refs().Require(Refs().LevelsContainer, "LevelsContainer");
    int position = 0;
    for (const game::LevelData& level : Configs::Get(Configs::LevelsConfig).GetLevels()) {
        engine::GameObject* made = engine::Instantiate(*slotTemplate, &container.GetTransform());
        LevelSlot* slot = made ? made->GetComponent<LevelSlot>() : nullptr;
        if (!slot) {
            return;
        }
        // Filled before this call switches it on, so the slot already knows its level by then.
        slot->Initialize(level);
        made->SetActive(true);
        Slots.emplace_back(level.BaseKey(), slot);
        // If no level is selected, Index keeps its former value, which UpdatePreview then clamps
        // to the new list.
        if (level.IsSelected()) {
            Index = position;
        }
        ++position;
    }
}

void LevelsViewController::RefreshStepButtons() {
    // The count is signed so that an empty list gives -1 as the last position instead of wrapping
    // round. With 3 slots, Index 0 allows only Next, 1 allows both and 2 allows only Previous.
    const int count = static_cast<int>(Slots.size());
    Refs().Require(Refs().NextButton, "NextButton").Interactable = Index < count - 1;
    Refs().Require(Refs().PreviousButton, "PreviousButton").Interactable = Index > 0;
}

void LevelsViewController::UpdatePreview() {
    Events::PlayAudio(AudioType::GenericUiClick);
    // Has to come before the clamp: with no slots its upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (Slots.empty()) {
        RefreshStepButtons();
        return;
    }
    Index = std::clamp(Index, 0, static_cast<int>(Slots.size()) - 1);
    RefreshStepButtons();
    LevelSlot* slot = Slots[static_cast<size_t>(Index)].second.Get();
    if (!slot || !slot->GetData()) {
        return;
    }
    const game::LevelData& level = *slot->GetData();
    // This view listens to the same event, so OnClickLevel does the selecting and sets the play
    // button.
    Events::ClickLevel(level);
    NamePreviewed(level);
    KeepInView();
}

// The previewed level's name and, under it, what a run there has to do to win it.
void LevelsViewController::NamePreviewed(const game::LevelData& level) {
    Refs().Require(Refs().LevelNameText, "LevelNameText").Content = level.LevelName;
    if (Refs().GoalText) {
        Refs().GoalText->Content = level.Goal.IsValid() ? level.Goal.Text() : std::string();
    }
}

void LevelsViewController::Step(int by) {
    if (Slots.empty()) {
        return;
    }
    // Steps stop at the ends and do not wrap: with 4 slots, Next at Index 3 gives 4, which is
    // clamped back to 3.
    Index = std::clamp(Index + by, 0, static_cast<int>(Slots.size()) - 1);
    UpdatePreview();
}

// A picked level is also the one named and where the steps go on from, however it was picked.
void LevelsViewController::OnClickLevel(const game::LevelData& data) {
    Events::PlayAudio(AudioType::GenericUiClick);
    const LevelsConfig& levels = Configs::Get(Configs::LevelsConfig);
    // The event's record serves only for its key; from here on the catalogue's own record is used,
    // so LevelData points into the catalogue.
    const game::LevelData* picked = levels.GetLevel(data.BaseKey());
    if (!picked) {
        engine::Log::Warning("LevelsView: \"{}\" is not a level of the catalogue; it cannot be picked",
                             data.BaseKey());
        return;
    }
    // A locked level can be previewed and named, but the stored selection stays on the level
    // chosen before.
    if (picked->IsUnlocked()) {
        levels.ChangeSelection(picked->BaseKey());
    }
    // The member has the same name as the struct, which is why the type is written game::LevelData
    // throughout this class.
    LevelData = picked;
    Refs().Require(Refs().PlayButton, "PlayButton").GetGameObject().SetActive(picked->IsUnlocked());
    if (Refs().LockedHint) {
        Refs().LockedHint->SetActive(picked->IsLocked());
    }
    // A touch on a slot skips Step, so Index is looked up here. A level without a slot, as before
    // the list is built, leaves Index and the name alone.
    auto found = std::find_if(Slots.begin(), Slots.end(),
                              [picked](const SlotEntry& entry) { return entry.first == picked->BaseKey(); });
    if (found != Slots.end()) {
        Index = static_cast<int>(found - Slots.begin());
        RefreshStepButtons();
        NamePreviewed(*picked);
    }
}

// Loads the current level, then the picked one (the loader keeps a level already placed), then starts
// the run. A second press while the loads are on their way starts nothing more.
void LevelsViewController::OnPlayClicked() {
    Events::PlayAudio(AudioType::PlayButtonClicked);
    if (!LevelData || LevelData->IsLocked()) {
        engine::Log::Warning("LevelsView: the picked level is locked; it cannot be played");
        return;
    }
    if (m_playRequested) {
        return;
    }
    m_playRequested = true;
    // Copied, because the callbacks may run after another pick has changed LevelData.
    const std::string path = LevelData->BaseKey();
    Events::DoLoadCurrentLevel([path](LevelInfo*) {
        Events::DoLoadLevel(path, [](LevelInfo* level) {
            // A null level means the load gave nothing, and the run is not started.
            if (level) {
                Events::DoFireGameStart();
            }
        });
    });
}

void LevelsViewController::OnReturnClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Home, false);
    // The player may leave while a locked level is previewed; this puts the pick back on the
    // selected one.
    if (const game::LevelData* current = GetCurrentLevel()) {
        Events::ClickLevel(*current);
    }
}

void LevelsViewController::OnBackKey() {
    if (m_backKey.Open()) {
        OnReturnClicked();
    }
}

// Scrolls the list so the previewed slot is in it (the list scrolls sideways or down).
void LevelsViewController::KeepInView() {
    engine::ScrollRect* scroll = Refs().LevelsScroll.Get();
    // A single slot would make the division below divide by zero.
    if (!scroll || Slots.size() < 2) {
        return;
    }
    // With 5 slots and Index 1 this is 0.25. A sideways list takes it as it is; a vertical one
    // takes 0.75, because its position 1 is the top.
    const float at = static_cast<float>(Index) / static_cast<float>(Slots.size() - 1);
    scroll->SetNormalizedPosition({scroll->Horizontal ? at : 0.0f, scroll->Vertical ? 1.0f - at : 1.0f});
}

} // namespace game
