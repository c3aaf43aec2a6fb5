#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class GenericViewTransition;

// The levels view's widgets, set in its template.
class LevelsViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(LevelsViewRefs)

public:
    engine::Ref<engine::Text> LevelNameText; // the previewed level's name
    engine::Ref<engine::Button> ReturnButton;
    engine::Ref<GenericViewTransition> ViewTransition;
    engine::Ref<engine::Text> TotalCoinsText;
    engine::Ref<engine::Text> TotalScoresText;
    std::string LevelSlotPrefab; // resource path of the slot template (a LevelSlot at its root)
    engine::Ref<engine::RectTransform> LevelsContainer;
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PreviousButton;
    engine::Ref<engine::ScrollRect> LevelsScroll; // optional: kept on the previewed slot
    engine::Ref<engine::GameObject>
        LockedHint;                     // optional: shown in the play button's place on a locked level
    engine::Ref<engine::Text> GoalText; // optional: what a run on the previewed level has to do to win it

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
