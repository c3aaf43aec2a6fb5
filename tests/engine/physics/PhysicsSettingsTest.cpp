/*
 * Checks how physics settings are read from JSON, how faults in them are reported, and how a
 * world's physics takes them over. Most tests write a settings asset first and then load it
 * directly, run the asset checker over it, or ask the world for its PhysicsWorld. The write has to
 * come before that step, since the step is what reads the file. The fixture's destructor undoes
 * the layer names a test has set.
 */
#include "support/HeadlessWorld.h"
#include "support/TempAssets.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// A bare member without outer braces, for WithLayers to wrap. It holds the layers the loader
// insists on, so a case built with it is wrong only in what it adds.
constexpr const char* kLayers = R"("Layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast",
  "4": "Water", "5": "UI", "8": "Player", "9": "Ignore Collision", "11": "Obstacle"})";

// The argument is one or more JSON members without a leading comma: "Gravity": [0, -9.8] becomes
// {"Layers": {...}, "Gravity": [0, -9.8]}. An empty argument leaves out the comma too, which keeps
// the JSON valid.
std::string WithLayers(const std::string& rest) {
    return "{" + std::string(kLayers) + (rest.empty() ? "" : ", " + rest) + "}";
}

class PhysicsSettingsTest : public HeadlessWorld {
protected:
    ~PhysicsSettingsTest() override {
        // Ends the world while the temporary assets still exist; left to the base class, it would
        // go after them.
        TheWorld.reset();
        Layers::ResetToDefaults();
    }

    // Expects the load to fail. If it succeeds, the test is marked as failed but goes on, and the
    // caller gets whatever errors were gathered, perhaps none.
    std::vector<std::string> ParseErrors(const std::string& json) {
        Assets.Write("Settings/Physics", json);
        std::vector<std::string> errors;
        EXPECT_FALSE(PhysicsSettings::TryLoad(errors).has_value());
        return errors;
    }

    TempAssets Assets;
};

struct BadSettings {
    const char* Name;
    // Owns its text because some rows are built by WithLayers, whose returned string would be gone
    // before the loop reads a plain pointer to it.
    std::string Json;
    const char* Error; // the path and what is wrong
};

} // namespace

TEST_F(PhysicsSettingsTest, TheShippedSettingsAreValidAndNameTheGamesLayers) {
    // Points the asset root at the source tree, so this test reads the real settings and not a
    // file written through Assets.
    AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
    std::vector<std::string> errors;
    std::optional<PhysicsSettings> settings = PhysicsSettings::TryLoad(errors);
    // Stops the test here on failure, as the lines below read through the optional.
    ASSERT_TRUE(settings) << (errors.empty() ? "" : errors.front());
    for (const char* name : {"Default", "Ignore Raycast", "UI", "Player", "Ignore Collision"}) {
        EXPECT_NE(std::find(settings->LayerNames.begin(), settings->LayerNames.end(), name),
                  settings->LayerNames.end())
            << name;
    }
    // A layer's number is its position in LayerNames. A name that is not there gives the size of
    // the list, which is no layer, so pass only names the settings define.
    const auto layer = [&](const char* name) {
        return static_cast<int>(std::find(settings->LayerNames.begin(), settings->LayerNames.end(), name) -
                                settings->LayerNames.begin());
    };
    EXPECT_FALSE(settings->LayersCollide(layer("Ignore Collision"), layer("Obstacle")));
    EXPECT_FALSE(settings->LayersCollide(layer("Ignore Collision"), layer("Enemy")));
    // The layer's name does not switch off all its collisions; only the pairs listed in the
    // settings are ignored.
    EXPECT_TRUE(settings->LayersCollide(layer("Ignore Collision"), layer("Default")));
    EXPECT_TRUE(settings->LayersCollide(layer("Player"), layer("Obstacle")));
}

TEST_F(PhysicsSettingsTest, BadSettingsAreReportedByPath) {
    // The rows about layers spell out their own "Layers" object, since the fault is in it. The
    // others go through WithLayers. Each expected text is only a part of the message, so the file
    // name in front of it need not be repeated.
    const BadSettings cases[] = {
        {"a key that is not a number", R"({"Layers": {"x": "A"}})",
         "/Layers/x: expected a layer number 0-31"},
        {"a key that is no layer number", R"({"Layers": {"40": "Far"}})",
         "/Layers/40: expected a layer number 0-31"},
        {"a name used twice", R"({"Layers": {"0": "Default", "3": "Default"}})",
         "is already the name of layer 0"},
        {"a built-in layer moved", R"({"Layers": {"0": "Default", "3": "Ignore Raycast"}})",
         "/Layers: layer 2 must be the built-in \"Ignore Raycast\""},
        {"a game layer missing", R"({"Layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast",
           "4": "Water", "5": "UI", "9": "Ignore Collision"}})",
         "/Layers: no layer is named \"Player\""},
        {"a pair naming no layer", WithLayers(R"("IgnoredCollisions": [["Player", "Obstcle"]])"),
         "/IgnoredCollisions/0/1: \"Obstcle\" names no layer"},
        {"a pair of three", WithLayers(R"("IgnoredCollisions": [["Player", "UI", "Water"]])"),
         "/IgnoredCollisions/0: expected a pair of layer names"},
        {"gravity of two numbers", WithLayers(R"("Gravity": [0, -9.8])"), "/Gravity: expected [x, y, z]"},
        {"a negative angular speed", WithLayers(R"("DefaultMaxAngularVelocity": -1)"),
         "/DefaultMaxAngularVelocity: expected a positive number"},
        {"an unknown field", WithLayers(R"("Gravty": [0, -9.8, 0])"), "/Gravty: unknown field"},
        {"no layers at all", R"({"Gravity": [0, -9.8, 0]})", "/Layers: expected an object"},
    };
    for (const BadSettings& row : cases) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> errors = ParseErrors(row.Json);
        // Guards the calls to front() below, which need at least one error.
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.front(), HasSubstr("Physics.json"));
        bool named = false;
        // One file can give several errors: a row that defines only layer 40 also lacks the
        // built-in layers. The expected text may therefore be in any of them, while the file name
        // is asked of the first.
        for (const std::string& error : errors) {
            named = named || error.find(row.Error) != std::string::npos;
        }
        EXPECT_TRUE(named) << errors.front();
    }
}

TEST_F(PhysicsSettingsTest, TheAssetCheckValidatesTheSettingsFolder) {
    RegisterPhysicsComponents();
    Assets.Write("Settings/Physics", R"({"Layers": {"0": "Default"}, "Gravity": "down"})");
    Assets.Write("Settings/Mystery", R"({})");
    AssetReport report = AssetChecker::CheckAll();
    // Contains needs just one matching entry, so the errors about the missing layers do not matter
    // here. A settings file of an unknown name is a warning and not an error.
    EXPECT_THAT(report.Errors, testing::Contains(HasSubstr("/Gravity: expected [x, y, z]")));
    EXPECT_THAT(report.Warnings, testing::Contains(HasSubstr("Mystery.json: no settings of this name")));
}

TEST_F(PhysicsSettingsTest, AWorldsPhysicsTakesItsLayerNamesAndMatrixFromTheSettings) {
    Assets.Write("Settings/Physics", WithLayers(R"("IgnoredCollisions": [["Player", "Obstacle"]])"));
    PhysicsWorld& physics = TheWorld->Service<PhysicsWorld>();
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), 11);
    // By the names in kLayers, 8 is Player, 11 is Obstacle and 0 is Default. The second check
    // shows that the ignored pair leaves Player's other collisions alone.
    EXPECT_FALSE(physics.Settings().LayersCollide(8, 11));
    EXPECT_TRUE(physics.Settings().LayersCollide(8, 0));
}

TEST_F(PhysicsSettingsTest, BrokenSettingsAreLoggedAndTheDefaultsUsed) {
    Assets.Write("Settings/Physics", R"({"Layers": 5})");
    PhysicsWorld& physics = TheWorld->Service<PhysicsWorld>();
    EXPECT_TRUE(Logged.ContainsError("/Layers: expected an object of layer number to name"));
    // Physics still comes up after the error. Layers 8 and 9 collide, so the defaults ignore no
    // such pair.
    EXPECT_TRUE(physics.Settings().LayersCollide(8, 9));
}
