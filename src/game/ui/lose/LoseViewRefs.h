#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
class UiParticles;
} // namespace engine

namespace game {

class GenericViewTransition;
class ProgressViewTransition;

// The results view's widgets, set in its template.
class LoseViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(LoseViewRefs)

public:
    engine::Ref<engine::Button> RestartButton;
    engine::Ref<engine::Button> CloseButton;  // back to the home view
    engine::Ref<engine::Button> UnlockButton; // a rewarded ad on the progress panel
    engine::Ref<engine::Text> StatsCoinsText; // earned in this run
    engine::Ref<engine::Text> StatsEnemyKillText;
    engine::Ref<engine::Text> StatsFlipsText;
    engine::Ref<engine::Text> StatsCurrentScoresText;
    engine::Ref<engine::UiImage> ItemUnlockImage; // the next vehicle earned by score
    engine::Ref<engine::Text> ItemPriceText;
    engine::Ref<engine::UiImage> ItemProgressBar; // filled by best score over the vehicle's cost
    engine::Ref<engine::GameObject> ItemUnlockParticles;
    engine::Ref<engine::Text> CurrentScoreText;
    engine::Ref<engine::Text> BestScoreText;
    engine::Ref<engine::GameObject> NewRecordText;
    engine::Ref<engine::GameObject> NewRecordParticles;
    engine::Ref<engine::Text> HeaderTotalScoreText;
    engine::Ref<engine::Text> HeaderTotalCoinsText;
    engine::Ref<engine::Button> RewardedVideoButton;
    engine::Ref<engine::Text> RewardedCoinstext;
    engine::Ref<engine::UiParticles> CoinsRewardParticles; // fly to the header's coin total
    engine::Ref<engine::UiParticles> HighlightParticles;   // on the vehicle just unlocked
    engine::Ref<GenericViewTransition> ViewTransition;
    engine::Ref<ProgressViewTransition> UnlockProgressTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
