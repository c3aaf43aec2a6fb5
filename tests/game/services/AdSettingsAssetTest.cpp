/*
 * Checks that the advertisement settings are read from their JSON asset and that bad ones are
 * refused with a message a person can act on. The shipped file is loaded from the source tree,
 * while the other cases write small files into temporary assets and pass them to the same loader.
 * A refusal shows as an empty result together with error lines, which are searched for the file
 * and the field. The last test runs the general asset check and expects it to find the same kind
 * of fault.
 */
#include "game/core/GameTestWorld.h"

#include "game/services/AdSettingsAsset.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/AssetRoot.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace {

bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

TEST(AdSettingsAsset, TheShippedSettingsReadAndNameTheThreePlacements) {
    const std::filesystem::path saved = engine::AssetRoot::Get();
    engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    std::vector<std::string> errors;
    const auto settings = LoadAdSettings(errors);
    // The root is global, so it is put back before the first assertion. ASSERT_TRUE returns from
    // the test on failure, and a later restore would then be skipped, leaving following tests on
    // the shipped assets.
    engine::AssetRoot::Set(saved);
    ASSERT_TRUE(settings) << errors.front();
    EXPECT_FALSE(settings->GameId.empty());
    EXPECT_EQ(settings->Fault, engine::AdFault::None);
    std::vector<std::string> ids;
    for (const engine::AdPlacement& placement : settings->Placements) {
        ids.push_back(placement.Id);
    }
    // The comparison covers order as well as names, so reordering the placements in the shipped
    // file fails here too.
    EXPECT_EQ(ids, (std::vector<std::string>{"Banner_Android", "Interstitial_Android", "Rewarded_Android"}));
}

TEST(AdSettingsAsset, EveryFieldIsRead) {
    TempAssets assets;
    // The two sections carry different numbers, 8 and 4 against 20 and 1, so a value read from the
    // wrong section or the wrong field shows up in the checks below.
    assets.Write("Settings/Ads", R"({"GameId": "g", "TestMode": true, "Fault": "Show", "LoadSeconds": 2,
        "Placements": [{"Id": "R", "Format": "Rewarded"}],
        "Interstitial": {"Seconds": 8, "ClosableAfterSeconds": 4}, "Rewarded": {"Seconds": 20, "ClosableAfterSeconds": 1}})");
    std::vector<std::string> errors;
    const auto settings = LoadAdSettings(errors);
    ASSERT_TRUE(settings) << errors.front();
    EXPECT_EQ(settings->GameId, "g");
    EXPECT_TRUE(settings->TestMode);
    EXPECT_EQ(settings->Fault, engine::AdFault::Show);
    EXPECT_FLOAT_EQ(settings->LoadSeconds, 2.0f);
    ASSERT_EQ(settings->Placements.size(), 1u);
    EXPECT_EQ(settings->Placements[0].Format, engine::AdFormat::Rewarded);
    EXPECT_FLOAT_EQ(settings->Interstitial.ClosableAfterSeconds, 4.0f);
    EXPECT_FLOAT_EQ(settings->Rewarded.Seconds, 20.0f);
}

TEST(AdSettingsAsset, BadSettingsAreRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* Json;
        const char* Named;
    };
    // Each row pairs one fault with the path its error must contain. Indices count from zero, so a
    // repeated Id is reported at the second placement, /Placements/1/Id. An advertisement of 5
    // seconds cannot become closable after 6. The last row is cut off before any field can be
    // read, so only the asset's own name is expected.
    const Case cases[] = {
        {R"({"GameId": "g", "TestMode": "yes"})", "/TestMode"},
        {R"({"GameId": "g", "Fault": "Sometimes"})", "/Fault"},
        {R"({"TestMode": true})", "/GameId"},
        {R"({"GameId": "g", "LoadSeconds": -1})", "/LoadSeconds"},
        {R"({"GameId": "g", "Interstitial": {"Seconds": 5, "ClosableAfterSeconds": 6}})",
         "/Interstitial/ClosableAfterSeconds"},
        {R"({"GameId": "g", "Rewarded": {"Seconds": 0}})", "/Rewarded/Seconds"},
        {R"({"GameId": "g", "Placements": [{"Id": "A"}, {"Id": "A"}]})", "/Placements/1/Id"},
        {R"({"GameId": "g", "Placements": [{"Id": "A", "Format": "Popup"}]})", "/Placements/0/Format"},
        {R"({"GameId": "g", "Colour": "red"})", "/Colour: unknown field"},
        {R"({"GameId": )", "Settings/Ads"},
    };
    for (const Case& c : cases) {
        TempAssets assets;
        assets.Write("Settings/Ads", c.Json);
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadAdSettings(errors)) << c.Json;
        EXPECT_TRUE(AnyContains(errors, "Ads.json")) << c.Json;
        // A failed EXPECT lets the test go on, so the list may be empty when this message is
        // built, and front() on an empty vector is undefined.
        EXPECT_TRUE(AnyContains(errors, c.Named))
            << c.Json << " gave " << (errors.empty() ? "" : errors.front());
    }
}

TEST(AdSettingsAsset, MissingSettingsAreAnError) {
    TempAssets assets;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadAdSettings(errors));
    EXPECT_TRUE(AnyContains(errors, "Settings/Ads")) << (errors.empty() ? "no error" : errors.front());
}

class AdSettingsCheckTest : public GameTestWorld {};

TEST_F(AdSettingsCheckTest, TheAssetCheckReadsTheSettingsAsTheGameDoes) {
    // The empty GameId is the fault the report must name. The absent warning shows that the
    // checker recognised "Settings/Ads" as a kind of settings it can read.
    Assets.Write("Settings/Ads", R"({"GameId": "", "Fault": "Load"})");
    const engine::AssetReport report = engine::AssetChecker::CheckAll();
    EXPECT_TRUE(AnyContains(report.Errors, "/GameId")) << ::testing::PrintToString(report.Errors);
    EXPECT_FALSE(AnyContains(report.Warnings, "no settings of this name are known"));
}

} // namespace
