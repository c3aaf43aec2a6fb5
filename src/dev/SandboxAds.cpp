/*
 * Maps key presses to advertisement requests on the hub and logs how they end. Results come back
 * later through callbacks, and only a rewarded advertisement reported as completed adds to the
 * coin total.
 */
#include "dev/SandboxAds.h"

#include "game/core/Events.h"
#include "game/services/AdsController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace dev {

using game::Events;

void SandboxAds::Describe(engine::FieldVisitor& v) {
    v.Field("RewardCoins", RewardCoins);
}

void SandboxAds::Start() {
    Events::DoInitAds();
}

void SandboxAds::Update() {
    using engine::Input;
    using engine::Key;
    // The keys form one chain, so a frame starts at most one request: R goes before I, then B,
    // then N.
    if (Input::GetKeyDown(Key::R)) {
        engine::Log::Info("Sandbox: a rewarded advertisement is asked for");
        // The answer can come after this component is gone, so the callback tests a reference
        // instead of using a bare this.
        const engine::Ref<SandboxAds> self = this;
        Events::DoShowRewarded([self](bool completed) {
            if (self) {
                self->Reward(completed);
            }
        });
    } else if (Input::GetKeyDown(Key::I)) {
        engine::Log::Info("Sandbox: an interstitial is asked for");
        Events::DoShowInterstitial([](bool shown) {
            engine::Log::Info("Sandbox: the interstitial {}", shown ? "ended" : "could not show");
        });
    } else if (Input::GetKeyDown(Key::B)) {
        if (auto* ads = GetWorld().FindObjectOfType<game::AdsController>()) {
            // The routine is started on the ads controller, not on this component.
            ads->StartRoutine(ads->ShowBannerWhenReady());
        }
    } else if (Input::GetKeyDown(Key::N)) {
        Events::DoHideBanner();
    }
}

void SandboxAds::Reward(bool completed) {
    if (completed) {
        m_coins += RewardCoins;
        engine::Log::Info("Sandbox: reward earned, {} coins ({} in all)", RewardCoins, m_coins);
    }
}

} // namespace dev
