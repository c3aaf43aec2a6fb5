#include "game/core/GameTestWorld.h"
#include "game/core/HubSpy.h"

#include "dev/CaptureCues.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CaptureCuesTest : public GameTestWorld {};

// A view that play reaches rarely comes up at its moment, in place of the last view or over it.
TEST_F(CaptureCuesTest, ViewCuesShowTheirViewsAtTheirMoments) {
    HubSpy hub;
    auto& cues = Create("Cues").AddComponent<dev::CaptureCues>();
    cues.Cues = {{0.5f, dev::CaptureAction::ShowView, game::View::Shop},
                 {1.0f, dev::CaptureAction::ShowOverlay, game::View::Offer}};
    Seconds(0.4);
    EXPECT_TRUE(hub.Calls.empty());
    Seconds(0.7);
    EXPECT_EQ(hub.Calls, (std::vector<std::string>{"ShowView Shop", "ShowView Offer overlay"}));
}

} // namespace
