/*
 * Checks the routine that sets the car and pickup outlines up again after a game start or a
 * rewarded continue. The fixture loads a small scene, switches the shared highlight manager off
 * and then raises the event. Progress is followed through the manager's depth mask and enabled
 * flag and the number of renderers each highlighter holds. The mask goes on, off and on again at
 * quarter-second steps, and the last step enables the manager and gathers the renderers anew.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/services/HighlightController.h"
#include "game/services/PresentationTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/HighlightManager.h"
#include "engine/render/Highlighter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>

using namespace game;

namespace {

// The controller's own highlighter sits on the car; a pickup has one of its own.
const char* const kScene = R"({
  "name": "Scene",
  "children": [
    {"name": "Highlight", "components": [{"type": "HighlightController", "m_highlighter": "Car"}]},
    {"name": "Car", "components": [{"type": "Highlighter"}, {"type": "MeshRenderer"}],
     "children": [{"name": "Wheel", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Pickup", "components": [{"type": "Highlighter"}, {"type": "MeshRenderer"}]}
  ]
})";

class HighlightControllerTest : public GameTestWorld {
protected:
    HighlightControllerTest() {
        // The scene names its components by type, so both sets of types have to be registered
        // before it is loaded and instantiated.
        engine::RegisterEngineTypes();
        RegisterPresentationTypes();
        Assets.Write("Scene", kScene);
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("Scene", error);
        Root = engine::Instantiate(*asset);
        Car = Find("Car").GetComponent<engine::Highlighter>();
        Pickup = Find("Pickup").GetComponent<engine::Highlighter>();
        Frames(1);
        // As the wreck leaves it.
        Manager().SetEnabled(false);
        Manager().SetDepthMask(false);
    }

    // Paths are relative to the scene's root. The result is dereferenced at once, so the path must
    // name an object that exists.
    engine::GameObject& Find(const char* path) const {
        return Root->GetTransform().Find(path)->GetGameObject();
    }
    static engine::HighlightManager& Manager() { return engine::HighlightManager::Instance(); }

    // Runs frame by frame through the set-up after a start, checking its state on the way.
    void ExpectSetupTimeline(size_t carMeshesAtEnd) {
        struct Step {
            int Frame; // frames of 1/60 s after the start, clear of the 0.25 s boundaries
            bool DepthMask;
            bool Enabled; // also: the renderers are gathered again
        };
        // At 60 frames a second the 0.25 s steps fall on frames 15, 30 and 45. Each is looked at
        // one frame before and one after, as with 14 and 16, so rounding of the frame time cannot
        // decide the result.
        const Step steps[] = {
            {0, true, false}, // depth mask on, every highlighter reset
            {14, true, false}, {16, false, false}, {29, false, false},
            {31, true, false}, {44, true, false},  {46, true, true},
        };
        int at = 0;
        for (const Step& step : steps) {
            // Step frames count from the start, so only the difference is run: 14 frames, then 2,
            // then 13. The first step runs none and sees the state the event itself left.
            Frames(step.Frame - at);
            at = step.Frame;
            EXPECT_EQ(Manager().DepthMask(), step.DepthMask) << "frame " << step.Frame;
            EXPECT_EQ(Manager().Enabled(), step.Enabled) << "frame " << step.Frame;
            // Until the last step both highlighters must hold no renderers, which shows that the
            // reset reached the pickup's highlighter as well as the controller's own.
            EXPECT_EQ(Car->Renderers().size(), step.Enabled ? carMeshesAtEnd : 0u) << "frame " << step.Frame;
            EXPECT_EQ(Pickup->Renderers().size(), step.Enabled ? 1u : 0u) << "frame " << step.Frame;
        }
    }

    engine::GameObject* Root = nullptr;
    engine::Highlighter* Car = nullptr;
    engine::Highlighter* Pickup = nullptr;
};

} // namespace

TEST_F(HighlightControllerTest, EachStartAndRewardedContinueRearmsTheOutlinesOverThreeQuarterSeconds) {
    const std::function<void()> raises[] = {&Events::DoFireGameStart, &Events::DoFireGameContinueRewarded};
    for (const auto& raise : raises) {
        // The first round leaves the manager enabled, and the second has to begin from the off
        // state again.
        Manager().SetEnabled(false);
        raise();
        // The spoiler is added only in the first round and is still there in the second. Both
        // rounds thus end with three car meshes: the car, its wheel and the spoiler.
        if (!Find("Car").GetTransform().Find("Spoiler")) {
            Create("Spoiler", &Find("Car")).AddComponent<engine::MeshRenderer>(); // arrives during the set-up
        }
        ExpectSetupTimeline(3); // the spoiler that arrived meanwhile is outlined too
    }
}

TEST_F(HighlightControllerTest, TheSetupRunsOnGameTimeAndWaitsOutAPause) {
    Events::DoFireGameStart();
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_TRUE(Manager().DepthMask());
    EXPECT_FALSE(Manager().Enabled());
    engine::Time::SetTimeScale(1.0f);
    // The timeline starts from frame 0 although two seconds have gone by, so the pause must not
    // have used up any of the first quarter second. No spoiler is added here, which leaves two car
    // meshes.
    ExpectSetupTimeline(2);
}

TEST_F(HighlightControllerTest, ASecondStartDuringTheSetupRunsBesideTheFirstAndEndsTheSame) {
    Events::DoFireGameStart();
    Frames(20);
    Events::DoFireGameStart();
    // The first routine is now at frame 36, past its step at 30 that turned the mask on. The
    // second is at frame 16, just past its own step at 15 that turns it off, and the later change
    // wins.
    Frames(16);
    EXPECT_FALSE(Manager().DepthMask()) << "the second routine's second step; the first has it on again";
    // This brings the second routine to frame 46, one past its last step, while the first ended at
    // its frame 45.
    Frames(30);
    EXPECT_TRUE(Manager().Enabled());
    EXPECT_TRUE(Manager().DepthMask());
    EXPECT_EQ(Car->Renderers().size(), 2u);
    EXPECT_EQ(Pickup->Renderers().size(), 1u);
}

TEST_F(HighlightControllerTest, AnInactiveControllerLeavesTheOutlinesAlone) {
    Find("Highlight").SetActive(false);
    Events::DoFireGameStart();
    Events::DoFireGameContinueRewarded();
    Seconds(1.0);
    EXPECT_FALSE(Manager().Enabled());
    EXPECT_FALSE(Manager().DepthMask());
    // The car and its wheel were gathered when the scene was set up. A reset would have left 0
    // here, as it does in the timeline.
    EXPECT_EQ(Car->Renderers().size(), 2u) << "nothing was reset either";
}
