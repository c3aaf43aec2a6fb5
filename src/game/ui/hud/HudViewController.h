#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/hud/HudViewData.h"
#include "game/ui/hud/HudViewRefs.h"
#include "game/ui/hud/SteeringHold.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <any>

namespace engine {
struct PointerEventData;
class UiImage;
} // namespace engine

namespace game {

struct AbilityData;

// The view played over a run: money, health and armour, heat stars, the ability's state, the two
// steering halves and the pause button. It only shows and forwards: values come from the hub and
// presses go back to it. While hidden it follows nothing, so every Show rebuilds the whole display.
class HudViewController : public BaseUiViewController<HudViewRefs> {
    ENGINE_COMPONENT(HudViewController)

public:
    static constexpr float kStarFadeSeconds = 0.5f;  // game time, each way of a blink
    static constexpr float kStarBlinkSeconds = 3.0f; // real time before blinking stars settle white
    static constexpr float kMoneyPopScale = 1.2f;
    static constexpr float kMoneyPopSeconds = 0.2f; // game time, each way
    static constexpr float kHeldHintScale = 0.9f;   // a held steering half's hint

    HudViewData ViewData; // what was last displayed

    HudViewController();

    // `data` is a HudViewData, or empty to read everything from the hub.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Update() override;

    void UpdateUI(const std::any& data);
    // Lights `heat` stars, blinking the ones that were dark; -1 (or 0) darkens them all.
    void UpdateStars(int heat);

private:
    void OnUpdateHealth(float health);
    void OnUpdateArmour(float armour);
    void OnUpdateKillCount(int kill);
    void OnChangeHeatLevel(int heatLevel);
    void OnRemoveHeat();
    void OnStartRechargeAbility(const AbilityData& data);
    void OnCompleteRechargeAbility(const AbilityData& data);
    void OnPauseClicked();
    void OnLeftDown(const engine::PointerEventData& data);
    void OnLeftUp(const engine::PointerEventData& data);
    void OnRightDown(const engine::PointerEventData& data);
    void OnRightUp(const engine::PointerEventData& data);
    struct SteeringHalf {
        engine::Ref<engine::UiImage> HudViewRefs::*Hint;
        void (*Raise)(bool isDown);
        SteeringHold Hold;
        engine::Color IdleColor; // the hint's colour while nothing holds the half
    };
    void Steer(SteeringHalf& half, int pointerId, bool down);
    void LetGo(SteeringHalf& half);
    void SetHeld(SteeringHalf& half, bool held);

    void Subscribe(bool add);
    void ListenToControls();
    void ShowMoney(int scores);
    void ShowLitStars(int heat);

    engine::Tween m_rechargeAbilityTween;
    engine::Tween m_rechargeFill;
    SteeringHalf m_left;
    SteeringHalf m_right;
    engine::Sequence m_starBlink;
};

} // namespace game
