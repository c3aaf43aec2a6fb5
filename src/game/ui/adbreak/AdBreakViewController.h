#pragma once

#include "game/core/FlowViewData.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/adbreak/AdBreakViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>
#include <optional>

namespace game {

// An overlay that announces an interstitial: after the given delay of real time (so also while the
// game is paused) it runs the caller's action, which asks for the advertisement. It never hides
// itself; the caller's action does when the advertisement is over. It listens to no hub event.
class AdBreakViewController : public BaseUiViewController<AdBreakViewRefs> {
    ENGINE_COMPONENT(AdBreakViewController)

public:
    std::optional<AdBreakViewData> showData; // of the last show

    // `data` must be an AdBreakViewData.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
};

} // namespace game
