/*
 * Checks how a listener eases a virtual camera's field of view towards the value last requested by
 * an event. The fixture builds a one-camera rig and computes the expected easing itself, so tests
 * compare the lens with a closed formula after a number of frames. The first frame is special,
 * since the listener then adopts the lens's own value; tests that make requests run that frame
 * first.
 */
#include "game/core/GameTestWorld.h"

#include "game/camera/CmFovListner.h"
#include "game/core/Events.h"
#include "game/services/PresentationTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Renderer.h"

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
        // Every frame closes a share kFrame of the remaining gap, so after n frames the gap is
        // multiplied by (1 - kFrame) to the power n. At 60 frames a second, 60 frames leave 0.365
        // of it: from 60 towards 40 that is 47.3.
        return to + (from - to) * std::pow(1.0f - kFrame, static_cast<float>(frames));
    }

    CmFovListner* Listener = nullptr;
    engine::VirtualCamera* Lens = nullptr;
};

} // namespace

TEST_F(CmFovListnerTest, TheFirstFrameAdoptsTheCamerasOwnFieldOfView) {
    // Read before any frame has run, so this is the component's own starting value, which the
    // lens's 60 then replaces.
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
    // Two seconds would be plenty to see movement, so an unchanged value shows that the easing
    // uses scaled time.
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
    // The listener is off only while the event fires. The 30 frames after it is enabled again show
    // that the missed request is not caught up on later.
    Listener->SetEnabled(false);
    Events::ChangeCameraFOV(40.0f);
    Listener->SetEnabled(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Lens->FieldOfView, 60.0f);
}

// The lenses are chosen on a 16:9 screen; a narrower one shows as much across by a taller lens,
// never wider than 80 degrees.
TEST_F(CmFovListnerTest, ANarrowScreenWidensTheLensToShowAsMuchAcross) {
    struct Case {
        int Width;
        int Height;
        float Asked;
        float Eased;
    };
    // 2400x1080 is wider than 16:9 and leaves the lens alone. On 720x1280 the tangent of the half
    // angle grows by (16/9) / (9/16), about 3.16: 25 degrees becomes about 70, while 45 would
    // become about 105 and is held at 80.
    for (const Case& c :
         {Case{1280, 720, 45.0f, 45.0f}, Case{2400, 1080, 45.0f, 45.0f},
          Case{720, 1280, 25.0f,
               2.0f * std::atan(std::tan(12.5f * engine::kDegToRad) * (16.0f / 9.0f) * (16.0f / 9.0f)) /
                   engine::kDegToRad},
          Case{720, 1280, 45.0f, 80.0f}}) {
        Frames(1); // past the first frame, which adopts the camera's own lens
        TheWorld->Service<engine::Renderer>().SetSurfaceSize(c.Width, c.Height);
        Events::ChangeCameraFOV(c.Asked);
        // The lens starts from the previous case's result, so it gets long enough for the
        // remaining gap to fall far below the tolerance.
        Seconds(30.0);
        EXPECT_NEAR(Lens->FieldOfView, c.Eased, 0.01f) << c.Width << "x" << c.Height << " asking " << c.Asked;
        EXPECT_FLOAT_EQ(Listener->TargetFov(), c.Asked) << "the request itself is kept as asked";
    }
}
