#include "game/core/GameTestWorld.h"

#include "game/camera/CmFovListner.h"
#include "game/core/Events.h"
#include "game/services/PresentationTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

#include <cmath>

using namespace game;

namespace {

const char* const kRig = R"({
  "name": "Rig",
  "children": [{"name": "Shop", "components": [{"type": "VirtualCamera", "FieldOfView": 60}]}],
  "components": [{"type": "CmFovListner", "m_camera": "Shop"}]
})";

class CmFovListnerTest : public GameTestWorld {
protected:
    CmFovListnerTest() {
        engine::RegisterEngineTypes();
        RegisterPresentationTypes();
        Assets.Write("Rig", kRig);
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("Rig", error);
        engine::GameObject* root = engine::Instantiate(*asset);
        Listener = root->GetComponent<CmFovListner>();
        Lens = root->GetTransform().Find("Shop")->GetGameObject().GetComponent<engine::VirtualCamera>();
    }

    // The field of view after `frames` frames of easing from `from` towards `to`.
    static float Eased(float from, float to, int frames) {
        return to + (from - to) * std::pow(1.0f - kFrame, static_cast<float>(frames));
    }

    CmFovListner* Listener = nullptr;
    engine::VirtualCamera* Lens = nullptr;
};

} // namespace

TEST_F(CmFovListnerTest, TheFirstFrameAdoptsTheCamerasOwnFieldOfView) {
    EXPECT_FLOAT_EQ(Listener->TargetFov(), 7.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(Listener->TargetFov(), 60.0f);
    EXPECT_FLOAT_EQ(Lens->FieldOfView, 60.0f) << "no request, no change";
}

TEST_F(CmFovListnerTest, TheLensClosesTheShareOfTheGapThatAFrameLasts) {
    Frames(1);
    Events::ChangeCameraFOV(40.0f);
    Frames(1);
    EXPECT_NEAR(Lens->FieldOfView, 60.0f - 20.0f * kFrame, 1e-4f);
    Frames(59);
    EXPECT_NEAR(Lens->FieldOfView, Eased(60.0f, 40.0f, 60), 1e-3f);
    EXPECT_NEAR(Lens->FieldOfView, 40.0f + 20.0f * 0.365f, 0.01f) << "about 63 % of the way in a second";
}

TEST_F(CmFovListnerTest, TheEasingStandsStillWhileTheGameIsPaused) {
    Frames(1);
    Events::ChangeCameraFOV(40.0f);
    Frames(10);
    const float before = Lens->FieldOfView;
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Lens->FieldOfView, before);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_LT(Lens->FieldOfView, before);
}

TEST_F(CmFovListnerTest, ALaterRequestIsEasedTowardsFromWhereverTheLensIs) {
    Frames(1);
    Events::ChangeCameraFOV(40.0f);
    Frames(10);
    const float midway = Lens->FieldOfView;
    Events::ChangeCameraFOV(80.0f);
    Frames(20);
    EXPECT_NEAR(Lens->FieldOfView, Eased(midway, 80.0f, 20), 1e-3f);
}

TEST_F(CmFovListnerTest, AnInactiveListenerIgnoresRequests) {
    Frames(1);
    Listener->SetEnabled(false);
    Events::ChangeCameraFOV(40.0f);
    Listener->SetEnabled(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Lens->FieldOfView, 60.0f);
}
