#include "RenderFixture.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Highlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/EngineTypes.h"
#include "dev/DevelopmentTypes.h"
#include "game/GameModule.h"

using namespace engine;

namespace {

// The development scene, loaded by the real scene loader and drawn headless.
class SandboxSceneTest : public RenderFixture {
protected:
    void SetUp() override {
        AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
        // The Sandbox holds physics, camera and game parts (the car and its driver) as well.
        RegisterEngineTypes();
        game::RegisterGameTypes();
        dev::RegisterDevelopmentTypes();
        auto loading = TheWorld->Service<SceneManager>().LoadSceneAsync("Sandbox");
        for (int i = 0; i < 600 && !loading->IsDone(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(loading->IsDone());
        ASSERT_FALSE(loading->Failed()) << loading->Error();
        Frames(1);
    }
    void TearDown() override { SceneManager::ClearAfterFirstSceneLoad(); }
};

TEST_F(SandboxSceneTest, LoadsWithoutErrorsAndHasEverythingAViewNeeds) {
    EXPECT_TRUE(Logged.Texts(LogLevel::Error).empty()) << Logged.Texts(LogLevel::Error).front();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetGameObject().CompareTag("MainCamera"));
    EXPECT_NE(TheWorld->FindObjectOfType<DirectionalLight>(), nullptr);
    EXPECT_TRUE(Drawn().View.Shadows);
    EXPECT_TRUE(Drawn().View.Fog);
    EXPECT_EQ(Drawn().View.Clear, CameraClear::Sky);
    // Plenty in view, and the world behind and beside the camera culled.
    EXPECT_GT(Render().Stats().MeshesDrawn, 100);
    EXPECT_GT(Render().Stats().MeshesCulled, 20);
    EXPECT_FALSE(Drawn().Outlines.empty());           // the car is highlighted
    EXPECT_FALSE(Drawn().AdditiveBillboards.empty()); // fire and sirens
}

TEST_F(SandboxSceneTest, FieldsAfterAPresetAdjustIt) {
    GameObject* exhaust = TheWorld->Find("Exhaust");
    ASSERT_NE(exhaust, nullptr);
    ParticleSystem* smoke = exhaust->GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->Preset, ParticlePreset::SmokeLight);
    EXPECT_FLOAT_EQ(smoke->RateOverTime, 6.0f);      // the scene's value, not the preset's
    EXPECT_EQ(smoke->Space, SimulationSpace::World); // the preset's
    Seconds(1.0);
    EXPECT_GT(smoke->ParticleCount(), 0);
}

} // namespace
