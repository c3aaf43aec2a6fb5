#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace dev {

// Development scenes only: tries the advertisements by hand. It initialises the ads when the scene
// starts, as the game scene does. R asks for a rewarded advertisement and, watched to the end, grants
// RewardCoins ("Sandbox: reward earned, 100 coins (100 in all)"; a skipped one tells the caller
// nothing, so nothing is said); I asks for an interstitial; B shows the
// banner once it has loaded, through the ads controller's banner routine; N hides it.
class SandboxAds : public engine::Component {
    ENGINE_COMPONENT(SandboxAds)

public:
    int RewardCoins = 100;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    int Coins() const { return m_coins; }

private:
    void Reward(bool completed);

    int m_coins = 0;
};

} // namespace dev
