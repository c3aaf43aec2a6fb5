#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/continue/ContinueViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"

#include <any>

namespace game {

// Shown over the wreck's screenshot the first time a run is lost: the run's figures, one continue of
// the same run for a rewarded advertisement, or on to the results. The offer has no time-out; it stays
// until the player chooses. The back key skips.
class ContinueViewController : public BaseUiViewController<ContinueViewRefs> {
    ENGINE_COMPONENT(ContinueViewController)

public:
    float m_currentTimer = 0.0f; // MaxTimerFill on every showing; nothing runs it down
    bool m_startTimer = false;   // set one second of real time after every showing

    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnSkipClicked();
    void OnContinueClicked();
    void OnRewardedWatched(bool watched);
    void OnBackKey();
    void ShowRunFigures();
    void Listen(bool add);

    engine::Tween m_startTimerCall;
    BackKeyGate m_backKey{View::Continue};
};

} // namespace game
