/*
 * Checks how the render quality setting is written to and read from the current preference store.
 * The fixture installs an in-memory store before a test body runs and removes it afterwards, so
 * tests begin with nothing stored, and the log capture shows what a rejected entry reported.
 */
#include "game/data/RenderQualityPreference.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class RenderQualityPreferenceTest : public ::testing::Test {
protected:
    RenderQualityPreferenceTest() {
        engine::PreferenceStore::SetCurrent(&Store);
        engine::Log::SetConsoleEnabled(false);
    }
    ~RenderQualityPreferenceTest() override {
        // Store is a member and is destroyed after this body, so the current-store pointer has to
        // be cleared here or it would dangle.
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    engine::MemoryPreferenceStore Store;
    engine::LogCapture Logged;
};

TEST_F(RenderQualityPreferenceTest, NothingStoredIsAutomaticAndAStoredChoiceComesBack) {
    EXPECT_EQ(LoadRenderQuality(), engine::QualitySetting{});
    StoreRenderQuality({engine::QualityLevel::Medium, 0.75f});
    EXPECT_EQ(Store.GetString(kRenderQualityKey, ""), "\"medium 0.75\"");
    EXPECT_EQ(LoadRenderQuality(), (engine::QualitySetting{engine::QualityLevel::Medium, 0.75f}));
}

TEST_F(RenderQualityPreferenceTest, AStoredTextThatIsNoSettingIsSetAsideAndReadsAsAutomatic) {
    // A stored setting is a quoted string, which 42 is not; "low 3" names a known level but its
    // scale lies above 1.
    for (const char* stored : {"\"ultra\"", "\"low 3\"", "42"}) {
        Store.SetString(kRenderQualityKey, stored);
        EXPECT_EQ(LoadRenderQuality(), engine::QualitySetting{}) << stored;
        EXPECT_FALSE(Store.HasKey(kRenderQualityKey)) << stored;
        ASSERT_FALSE(Store.SetAsideEntries().empty());
        EXPECT_EQ(Store.SetAsideEntries().back().Value, stored);
    }
    const std::vector<std::string> warnings = Logged.Texts(engine::LogLevel::Warning);
    // Stops the test here if fewer than two warnings came, since indexes 0 and 1 are read next.
    ASSERT_GE(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "preference \"RenderQuality\": \"ultra\" is not a quality: use low, medium, high or "
              "auto; it is set aside and the quality is chosen automatically");
    EXPECT_NE(warnings[1].find("the render scale 3 is not from 0.5 to 1"), std::string::npos) << warnings[1];
}

} // namespace
