/*
 * Checks the path from JSON files to live objects: loading, building object trees, reading plain
 * records, switching scenes and checking the whole asset folder. A test writes small JSON files to
 * a temporary folder, loads them through the world's asset database and looks at the objects,
 * errors or warnings that come out. Asynchronous work moves on when the test steps frames, so the
 * number of frames between two checks is part of what is tested. The component types below must be
 * registered before a template can name them, which the fixture does in its constructor.
 */
#include "support/HeadlessWorld.h"
#include "support/TempAssets.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Records.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Enum.h"
#include "engine/math/AnimationCurve.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace {

// The value names are also the text used in JSON and in error messages, so renaming or adding one
// changes the "expected one of" texts checked below.
ENGINE_ENUM(Surface, Asphalt, Gravel, Ice)

class Wheel : public engine::Component {
    ENGINE_COMPONENT(Wheel)
public:
    float Grip = 1.0f;
    Surface On = Surface::Asphalt;
    // The names given here are the JSON keys. A key not listed, such as "Grp", is reported as an
    // unknown field.
    void Describe(engine::FieldVisitor& v) override {
        v.Field("Grip", Grip);
        v.Field("On", On);
    }
};

class Chassis : public engine::Component {
    ENGINE_COMPONENT(Chassis)
public:
    engine::Ref<Wheel> Front;
    engine::Ref<engine::Transform> Mesh;
    engine::AnimationCurve Torque;
    engine::Color Paint;
    // These two stay out of Describe, so a template cannot set them; they record what Awake saw.
    int AwakeCount = 0;
    bool FrontKnownAtAwake = false;
    void Awake() override {
        ++AwakeCount;
        FrontKnownAtAwake = static_cast<bool>(Front);
    }
    void Describe(engine::FieldVisitor& v) override {
        v.Field("Front", Front);
        v.Field("Mesh", Mesh);
        v.Field("Torque", Torque);
        v.Field("Paint", Paint);
    }
};

// A record rather than a component: it has no base class and is filled by ReadRecord through the
// same kind of Describe.
struct Tuning {
    std::string Name;
    std::vector<float> Gears;
    Surface Best = Surface::Asphalt;
    std::string Template;
    void Describe(engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Gears", Gears);
        v.Field("Best", Best);
        // AssetField marks the string as the path of another asset, which lets the checker warn
        // when nothing is found there.
        v.AssetField("Template", Template);
    }
};

// References are written as paths from the object that holds the component, so "Axle/FrontWheel"
// goes down two levels to a Wheel and "Body" names a direct child's Transform. Both point at
// children that appear later in the text, so they can be resolved only once the tree exists.
constexpr const char* kCar = R"({
  "name": "Car", "tag": "Player", "layer": "Player",
  "transform": {"position": [0, 1, 0]},
  "components": [{"type": "Chassis", "Front": "Axle/FrontWheel", "Mesh": "Body",
                  "Torque": [[0, 0], [1, 10]], "Paint": "#FF8000"}],
  "children": [
    {"name": "Body"},
    {"name": "Axle", "children": [{"name": "FrontWheel", "components": [{"type": "Wheel", "Grip": 0.5, "On": "Ice"}]}]}
  ]
})";

class Assets : public HeadlessWorld {
protected:
    // Without this, "type": "Wheel" would fail just as "Turbo" does in the broken templates.
    Assets() {
        engine::ComponentRegistry::Register<Wheel>();
        engine::ComponentRegistry::Register<Chassis>();
    }

    // Gives its result inside the call, so a test that is not about timing needs no frames. A
    // failure is recorded here with the loader's own message.
    engine::AssetPtr Load(std::string_view path) {
        std::string error;
        engine::AssetPtr asset = TheWorld->Service<engine::AssetDatabase>().LoadNow(path, error);
        EXPECT_TRUE(asset) << error;
        return asset;
    }

    TempAssets Files;
};

TEST_F(Assets, AnAsyncLoadCompletesInALaterFrameNeverInsideTheCall) {
    Files.Write("Vehicles/Car", kCar);
    // Holds the frame number of each delivery, so its size tells how many callbacks have run.
    std::vector<std::int64_t> deliveredAt;
    auto request = [&] {
        engine::Assets::LoadAsync("Vehicles/Car",
                                  [&](const engine::AssetPtr& asset, const std::string& error) {
                                      EXPECT_TRUE(asset) << error;
                                      deliveredAt.push_back(TheWorld->GetClock().FrameCount);
                                  });
    };
    request();
    // A caller may therefore finish its own setup after LoadAsync before the callback can touch
    // it.
    EXPECT_TRUE(deliveredAt.empty());
    Frames(1);
    ASSERT_EQ(deliveredAt.size(), 1u);
    request(); // now cached: still not inside the call
    EXPECT_EQ(deliveredAt.size(), 1u);
    Frames(1);
    EXPECT_EQ(deliveredAt.size(), 2u);
}

// The text starts as "none", so a callback that does not run fails the check on the file name too.
TEST_F(Assets, AMissingAssetIsReportedToTheCallerNamingTheFile) {
    std::string reported = "none";
    engine::Assets::LoadAsync("Vehicles/Ghost", [&](const engine::AssetPtr& asset, const std::string& error) {
        EXPECT_FALSE(asset);
        reported = error;
    });
    Frames(1);
    EXPECT_THAT(reported, HasSubstr("Vehicles/Ghost.json"));
    std::string error;
    // A path that climbs out of the asset folder is refused for its form, with a message different
    // from that of a missing file.
    EXPECT_FALSE(engine::AssetDatabase::ReadFile("../outside", error));
    EXPECT_THAT(error, HasSubstr("not a resource path"));
}

TEST_F(Assets, InstantiateBuildsTheTreeResolvesReferencesBeforeAwakeAndPlacesIt) {
    Files.Write("Vehicles/Car", kCar);
    engine::GameObject& parent = Create("World");
    // The position passed in replaces the template's own [0, 1, 0], which is why the expected
    // height below is 0 and not 1.
    engine::GameObject* car = engine::Instantiate(*Load("Vehicles/Car"), &parent.GetTransform(), {5, 0, 0},
                                                  engine::kIdentityRotation);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(car->GetTransform().Position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(car->Tag(), "Player");
    // The layer name "Player" in the template stands for number 8.
    EXPECT_EQ(car->Layer(), 8);

    auto* chassis = car->GetComponent<Chassis>();
    ASSERT_NE(chassis, nullptr);
    EXPECT_EQ(chassis->AwakeCount, 1);
    // Awake may use references to other objects in the tree, because they are filled in before it
    // runs.
    EXPECT_TRUE(chassis->FrontKnownAtAwake);
    EXPECT_EQ(chassis->Front.Get(),
              car->GetTransform().Find("Axle/FrontWheel")->GetGameObject().GetComponent<Wheel>());
    EXPECT_EQ(chassis->Front->On, Surface::Ice);
    EXPECT_FLOAT_EQ(chassis->Front->Grip, 0.5f);
    EXPECT_EQ(chassis->Mesh.Get(), car->GetTransform().Find("Body"));
    // Halfway between the keys (0, 0) and (1, 10) the curve gives 5.
    EXPECT_FLOAT_EQ(chassis->Torque.Evaluate(0.5f), 5.0f);
    // The green part of #FF8000 is hexadecimal 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(chassis->Paint.g, 128.0f / 255.0f);

    // Built from the same asset with no parent or position. Its Front must lead to its own wheel,
    // so paths are resolved anew per copy and not stored in the shared asset.
    engine::GameObject* second = engine::Instantiate(*Load("Vehicles/Car"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<Chassis>()->Front.Get(), chassis->Front.Get())
        << "each copy refers to itself";
}

TEST_F(Assets, ATemplateCanPlaceAnotherTemplate) {
    Files.Write("Props/Wheel", R"({"name": "Wheel", "components": [{"type": "Wheel", "Grip": 2}]})");
    // Keys beside "template" override what the template says: the two wheels get new names, one is
    // moved and the other is switched off, while Grip 2 still comes from Props/Wheel.
    Files.Write("Vehicles/Cart", R"({"name": "Cart", "children": [
        {"template": "Props/Wheel", "name": "Left", "transform": {"position": [-1, 0, 0]}},
        {"template": "Props/Wheel", "name": "Right", "active": false}]})");
    engine::GameObject* cart = engine::Instantiate(*Load("Vehicles/Cart"));
    ASSERT_NE(cart, nullptr);
    engine::Transform* left = cart->GetTransform().Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->GetGameObject().GetComponent<Wheel>()->Grip, 2.0f);
    EXPECT_EQ(left->LocalPosition(), engine::Vector3(-1, 0, 0));
    // Find also reaches an inactive child.
    EXPECT_FALSE(cart->GetTransform().Find("Right")->GetGameObject().ActiveSelf());
}

// The switch belongs to one component: the Chassis on the same object has no "enabled" key and
// stays on.
TEST_F(Assets, AComponentSwitchedOffInTheTemplateIsBuiltSwitchedOff) {
    Files.Write("Props/Spare", R"({"name": "Spare", "components": [{"type": "Wheel", "enabled": false},
                                                                  {"type": "Chassis"}]})");
    engine::GameObject* spare = engine::Instantiate(*Load("Props/Spare"));
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->GetComponent<Wheel>()->Enabled());
    EXPECT_TRUE(spare->GetComponent<Chassis>()->Enabled());
}

TEST_F(Assets, BrokenTemplatesFailWithErrorsNamingFileAndJsonPath) {
    struct Case {
        std::string Json;
        const char* Expected;
    };
    // Opens 20,000 levels and closes none. The reader has to stop at its limit of 64 instead of
    // following the nesting down, which could exhaust the stack.
    std::string deep = "{";
    for (int i = 0; i < 20000; ++i) {
        deep += R"("children": [{)";
    }
    // Expected is a part of the message, not all of it. The odd numbers test limits: 1e300 fits a
    // double but not a float, 1e999 is too large even for a double and so fails as JSON,
    // 4294967296 is 2^32 and would become layer 0 if cut to 32 bits, and 18446744073709551615 is
    // 2^64 - 1, which would turn into -1 as a signed number. The same deep text is used twice,
    // once for its path and once for its reason.
    const Case cases[] = {
        {R"({"components": [{"type": "Wheel", "Grip": "sticky"}]})",
         "/components/0/Grip: expected a number, found \"sticky\""},
        {R"({"components": [{"type": "Wheel", "Grip": 1e300}]})",
         "/components/0/Grip: expected a number a float can hold, found 1e+300"},
        {R"({"transform": {"position": [1e999, 0, 0]}})",
         "/transform/position/0: not valid JSON: line 1, column 29: '1e999' is a number beyond"},
        {deep, "/children/0/children/0/children/0"},
        {deep, "not valid JSON: nested deeper than 64 levels of objects and lists"},
        {R"({"name": 5})", "/name: expected a string, found 5"},
        {R"({"active": ")" + std::string(100000, 't') + R"("} )",
         "/active: expected true or false, found \"ttt"},
        {R"({"layer": 4294967296})", "/layer: expected a layer name or number 0-31, found 4294967296"},
        {R"({"components": [{"type": "Wheel", "On": 18446744073709551615}]})",
         "/components/0/On: expected one of Asphalt, Gravel, Ice, found 18446744073709551615"},
        {R"({"components": [{"type": "Wheel", "On": "Lava"}]})",
         "/components/0/On: expected one of Asphalt, Gravel, Ice"},
        {R"({"components": [{"type": "Wheel", "Grp": 1}]})", "/components/0/Grp: unknown field"},
        {R"({"components": [{"type": "Turbo"}]})", "/components/0/type: unknown component type \"Turbo\""},
        {R"({"components": [{"type": "Chassis", "Front": "Nowhere"}]})",
         "/components/0/Front: no object at \"Nowhere\""},
        {R"({"components": [{"type": "Chassis", "Front": ""}]})", "\"\" has no component of the type"},
        {R"({"transform": {"position": [1, 2]}})", "/transform/position: expected [x, y, z]"},
        {R"({"children": [{"template": "Props/Missing"}]})", "/children/0/template:"},
        {R"({"layer": "Lava"})", "/layer: expected a layer name"},
        {R"({"name": "Car",)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        Files.Write("Vehicles/Broken", c.Json);
        std::string error;
        // Text that is not valid JSON fails here and sets the error. Other mistakes may come to
        // light only when Instantiate builds the objects, which returns null and logs. Either way
        // the message ends up in error, so the checks below serve both.
        engine::AssetPtr asset = engine::AssetDatabase::ReadFile("Vehicles/Broken", error);
        size_t before = TheWorld->ObjectCount();
        if (asset) {
            // Drops what earlier cases logged, so the first error found belongs to this one.
            Logged.Clear();
            EXPECT_EQ(engine::Instantiate(*asset), nullptr) << c.Json.substr(0, 80);
            ASSERT_FALSE(Logged.Texts(engine::LogLevel::Error).empty()) << c.Json.substr(0, 80);
            error = Logged.Texts(engine::LogLevel::Error).front();
        }
        // Some cases run to 100,000 characters and more, too long to print in full.
        const std::string shown = c.Json.substr(0, 80);
        EXPECT_THAT(error, HasSubstr("Vehicles/Broken.json")) << shown;
        EXPECT_THAT(error, HasSubstr(c.Expected)) << shown;
        EXPECT_LT(error.size(), 3000u) << "a bad value is shown by a short prefix: " << shown;
        // Objects already built when the mistake was met must be gone again, children included.
        EXPECT_EQ(TheWorld->ObjectCount(), before) << "a failed build leaves nothing behind: " << shown;
    }
}

TEST_F(Assets, RecordsReadThroughDescribeAndNameTheirErrors) {
    // "_note" is not in Describe, yet the read succeeds, so a designer can leave remarks in a
    // record.
    Files.Write("Tuning",
                R"({"Name": "Sport", "Gears": [3.2, 2.1, 1.4], "Best": "Gravel", "_note": "designer text"})");
    Tuning tuning;
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::ReadRecord(*Load("Tuning"), tuning, errors));
    EXPECT_EQ(tuning.Name, "Sport");
    EXPECT_THAT(tuning.Gears, ::testing::ElementsAre(3.2f, 2.1f, 1.4f));
    EXPECT_EQ(tuning.Best, Surface::Gravel);

    Files.Write("BadTuning", R"({"Gears": [3.2, "fast"]})");
    // The list from the first read is passed in again and must end with exactly one error. Its
    // path counts from zero: /Gears/1 is the second entry, "fast".
    EXPECT_FALSE(engine::ReadRecord(*Load("BadTuning"), tuning, errors));
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("BadTuning.json: /Gears/1: expected a number")));
}

TEST_F(Assets, SceneLoadingReportsProgressAndHoldsActivation) {
    Files.Write("Scenes/Garage", R"({"objects": [{"name": "Lift", "components": [{"type": "Wheel"}]}]})");
    engine::GameObject& old = Create("OldScenery");
    // The reference turns false once its object is destroyed, which shows when the old scene goes.
    engine::Ref<engine::GameObject> oldRef = &old;
    auto& scenes = TheWorld->Service<engine::SceneManager>();
    std::vector<std::string> loaded;
    scenes.AddLoadedListener([&](const engine::SceneInfo& scene) { loaded.push_back(scene.Name); });

    auto operation = scenes.LoadSceneAsync("Garage");
    // Set before a frame has passed, so the scene cannot become active first.
    operation->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    Frames(5);
    // Loading alone brings progress to 0.9; the last tenth is activation, and five frames do not
    // get past it while it is held.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(TheWorld->Find("Lift"), nullptr);
    EXPECT_TRUE(oldRef) << "the old scene stays until the new one activates";

    operation->SetAllowActivation(true);
    // One frame is enough after the release, since the file is already loaded. That frame removes
    // the old objects, builds the new ones and tells the listener.
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    ASSERT_NE(TheWorld->Find("Lift"), nullptr);
    EXPECT_FALSE(oldRef);
    EXPECT_THAT(loaded, ::testing::ElementsAre("Garage"));
    EXPECT_EQ(TheWorld->Scenes().back().Name, "Garage");
}

// Unlike a template, which fails as a whole, a scene skips the bad object and goes on with the
// next. Ten frames leave time for a repeated error to show, and ElementsAre accepts exactly one.
TEST_F(Assets, ABrokenSceneObjectIsReportedOnceAndTheRestOfTheScenePlays) {
    Files.Write("Scenes/Garage", R"({"objects": [{"name": 5}, {"name": "Lift"}]})");
    auto operation = TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Garage");
    Frames(10);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(TheWorld->Find("Lift"), nullptr);
    EXPECT_THAT(
        Logged.Texts(engine::LogLevel::Error),
        ::testing::ElementsAre(HasSubstr("Scenes/Garage.json: /objects/0/name: expected a string, found 5")));
}

TEST_F(Assets, ALoadedSceneWaitsOneFrameAtNinetyPercentSoItCanStillBeHeld) {
    Files.Write("Scenes/Garage", R"({"objects": []})");
    auto operation = TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Garage");
    Frames(1);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(Assets, TheCheckerListsEveryBrokenFileAndWarnsAboutMissingReferences) {
    // Ties the asset "Tuning" to the struct, whose Describe tells the checker which fields to
    // expect and which one is a path.
    engine::AssetChecker::RegisterRecord<Tuning>("Tuning");
    Files.Write("Vehicles/Car", kCar);
    Files.Write("Tuning", R"({"Name": "Sport", "Template": "Vehicles/Future"})");
    Files.Write("Scenes/Track",
                R"({"objects": [{"template": "Vehicles/Car"}, {"name": "Broken", "active": "yes"}]})");
    Files.Write("Props/Bad", R"({"components": [{"type": "Wheel", "Grip": null}]})");

    // All four files are read although two are broken. The errors may come in any order, and a
    // path that leads nowhere is a warning, not an error.
    engine::AssetReport report = engine::AssetChecker::CheckAll();
    EXPECT_EQ(report.FilesChecked, 4);
    EXPECT_THAT(report.Errors, ::testing::UnorderedElementsAre(HasSubstr("Track.json: /objects/1/active"),
                                                               HasSubstr("Bad.json: /components/0/Grip")));
    EXPECT_THAT(report.Warnings, ::testing::ElementsAre(HasSubstr("names \"Vehicles/Future\"")));
}

// A sprite is a picture, not a JSON asset: a reference to one is found by its PNG.
TEST_F(Assets, ASpriteReferenceIsFoundByItsPicture) {
    engine::AssetChecker::RegisterRecord<Tuning>("Tuning");
    Files.Write("Tuning", R"({"Name": "Sport", "Template": "Sprites/Icons/Gear"})");
    engine::AssetReport report = engine::AssetChecker::CheckAll();
    EXPECT_THAT(report.Warnings, ::testing::ElementsAre(HasSubstr("names \"Sprites/Icons/Gear\"")));

    std::filesystem::create_directories(Files.Root() / "Sprites" / "Icons");
    // The content is not a real PNG: the checker goes by the file's place and name and does not
    // decode it.
    std::ofstream(Files.Root() / "Sprites" / "Icons" / "Gear.png") << "picture";
    report = engine::AssetChecker::CheckAll();
    // The message after the check is evaluated only on failure, when the list has a first entry to
    // show.
    EXPECT_TRUE(report.Warnings.empty()) << report.Warnings.front();
}

} // namespace
