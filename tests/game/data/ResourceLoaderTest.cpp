/*
 * Exercises ResourceLoader against assets written by the tests themselves. A request goes out with
 * a callback; a path loaded for the first time is delivered in a later frame, while a pooled one
 * is delivered inside the call. The helper in the fixture hides that difference by running one
 * frame when needed, and reports which of the two happened. The tests then cover type checks on
 * delivery, failed loads and what the pool holds afterwards.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/LevelInfo.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ShopConfig.h"

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClipLibrary.h"

using namespace game;

namespace {

class ResourceLoaderTest : public GameTestWorld {
protected:
    ResourceLoaderTest() {
        Assets.Write("Levels/City", R"({"name": "City", "components": [{"type": "LevelInfo"}]})");
        Assets.Write("Props/Crate", R"({"name": "Crate"})");
        Assets.Write("LevelsConfig", R"({"Levels": [{"LevelName": "City", "LevelPrefab": "Levels/City"}]})");
    }

    // Loads `path` as a T and says whether the callback ran inside the call.
    template <class T> Loaded<T> LoadAs(const std::string& path, bool* inside = nullptr) {
        // The callback writes to these locals by reference, so it has to run before this method
        // returns. A load that takes more than the one frame granted below fails the expectation.
        Loaded<T> result{};
        bool called = false;
        ResourceLoader::Load<T>(path, [&](Loaded<T> loaded) {
            result = std::move(loaded);
            called = true;
        });
        // Recorded before the frame runs, so a delivery during that frame still counts as outside
        // the call.
        if (inside) {
            *inside = called;
        }
        if (!called) {
            Frames(1);
        }
        EXPECT_TRUE(called) << path << " never arrived";
        return result;
    }
};

} // namespace

TEST_F(ResourceLoaderTest, AFirstLoadArrivesInALaterFrameAndAPooledOneAtOnce) {
    // Starts as true so that the false expected below must have been written by LoadAs.
    bool inside = true;
    AssetPtr first = LoadAs<engine::GameObject>("Props/Crate", &inside);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(inside);
    EXPECT_EQ(first->Path(), "Props/Crate");

    AssetPtr second = LoadAs<engine::GameObject>("Props/Crate", &inside);
    EXPECT_TRUE(inside);
    EXPECT_EQ(second, first);
    // The pool hands out the same object that the callbacks received, not a copy.
    EXPECT_EQ(ResourceLoader::GetResource("Props/Crate"), first);
}

// A template's sounds are made as it arrives, not when its first copy plays them.
TEST_F(ResourceLoaderTest, TheSoundsOfATemplatesTreeAreMadeWhenItArrives) {
    const std::string tone = R"({"Duration": 0.1, "Layers": [{"Wave": "Sine", "Frequency": 440}]})";
    Assets.Write("Sounds/Bang", tone);
    Assets.Write("Sounds/Hiss", tone);
    Assets.Write("Effects/Blast", R"({"name": "Blast",
        "components": [{"type": "AudioSource", "Clip": "Sounds/Bang"}, {"type": "AudioSource"}],
        "children": [{"name": "Smoke", "components": [{"type": "AudioSource", "Clip": "Sounds/Hiss"}]}]})");
    auto& clips = TheWorld->Service<engine::AudioClipLibrary>();
    ASSERT_NE(LoadAs<engine::GameObject>("Effects/Blast"), nullptr);
    // The tree has three audio sources, but the one without a clip adds nothing. Bang on the root
    // and Hiss on the child make two, which shows that children are walked too.
    EXPECT_EQ(clips.ClipCount(), 2u);
    std::string error;
    // Asking for Hiss by name finds the clip made during the template load, so the count stays at
    // two.
    EXPECT_NE(clips.Load("Sounds/Hiss", error), nullptr) << error;
    EXPECT_EQ(clips.ClipCount(), 2u) << "already made";
    EXPECT_NE(LoadAs<engine::GameObject>("Props/Crate"), nullptr) << "a tree without sounds loads as before";
}

TEST_F(ResourceLoaderTest, ATemplateIsDeliveredOnlyAsWhatItsRootCarries) {
    EXPECT_NE(LoadAs<LevelInfo>("Levels/City"), nullptr);
    EXPECT_NE(LoadAs<engine::GameObject>("Levels/City"), nullptr);
    EXPECT_NE(LoadAs<engine::GameObject>("Props/Crate"), nullptr);
    // Crate was pooled by the line before as a GameObject. Its root has no LevelInfo component, so
    // this request gets null, and the pooled template survives the refusal.
    EXPECT_EQ(LoadAs<LevelInfo>("Props/Crate"), nullptr) << "pooled, but it is not a level";
    EXPECT_NE(ResourceLoader::GetResource("Props/Crate"), nullptr);
}

TEST_F(ResourceLoaderTest, ARecordBelongsToTheTypeItWasFirstLoadedAs) {
    std::shared_ptr<LevelsConfig> levels = LoadAs<LevelsConfig>("LevelsConfig");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Levels.size(), 1u);
    EXPECT_EQ(levels->Levels[0].LevelPrefab.ResourcePath, "Levels/City");
    EXPECT_EQ(LoadAs<LevelsConfig>("LevelsConfig"), levels) << "the same record every time";
    // The path already holds a LevelsConfig record, so asking for another record type delivers
    // null.
    EXPECT_EQ(LoadAs<ShopConfig>("LevelsConfig"), nullptr);
}

TEST_F(ResourceLoaderTest, UntypedLoadsDeliverTheAssetItself) {
    AssetPtr delivered;
    ResourceLoader::Load("LevelsConfig", [&](AssetPtr asset) { delivered = std::move(asset); });
    Frames(1);
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->Path(), "LevelsConfig");
    EXPECT_EQ(ResourceLoader::GetResource("LevelsConfig"), delivered);
}

TEST_F(ResourceLoaderTest, AMissingPathArrivesAsNoneAndIsAskedForAgainNextTime) {
    bool inside = true;
    // The failed load still calls back, with null and in a later frame, as a successful first load
    // does.
    EXPECT_EQ(LoadAs<engine::GameObject>("Props/Barrel", &inside), nullptr);
    EXPECT_FALSE(inside);
    EXPECT_EQ(ResourceLoader::GetResource("Props/Barrel"), nullptr);
    EXPECT_FALSE(Logged.Texts(engine::LogLevel::Warning).empty());

    Assets.Write("Props/Barrel", R"({"name": "Barrel"})");
    // The asset exists now, so a fresh load delivers it. The pool entry left by the failure is not
    // replaced, which is why GetResource goes on returning null while the callback gets the
    // template.
    AssetPtr late = LoadAs<engine::GameObject>("Props/Barrel", &inside);
    EXPECT_FALSE(inside) << "an empty entry does not count as pooled";
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(ResourceLoader::GetResource("Props/Barrel"), nullptr) << "the empty entry is kept";
}

TEST_F(ResourceLoaderTest, OverlappingRequestsEachGetTheirOwnLoad) {
    std::vector<AssetPtr> delivered;
    ResourceLoader::Load<engine::GameObject>("Props/Crate",
                                             [&](const AssetPtr& a) { delivered.push_back(a); });
    // The first request has not arrived yet, so nothing is pooled and this one waits as well. One
    // frame completes both.
    ResourceLoader::Load<engine::GameObject>("Props/Crate",
                                             [&](const AssetPtr& a) { delivered.push_back(a); });
    EXPECT_TRUE(delivered.empty());
    Frames(1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NE(delivered[0], nullptr);
    EXPECT_NE(delivered[1], nullptr);
}

TEST_F(ResourceLoaderTest, ARecordWithBadFieldsArrivesAsNoneWithAnErrorNamingTheField) {
    // "Owned" is not accepted as an ItemState. The error gives the position as a path: the Items
    // array, element 0, field ItemState.
    Assets.Write("ShopConfig", R"({"Items": [{"ItemState": "Owned"}]})");
    EXPECT_EQ(LoadAs<ShopConfig>("ShopConfig"), nullptr);
    EXPECT_TRUE(Logged.ContainsError("/Items/0/ItemState"))
        << "errors: " << Logged.Texts(engine::LogLevel::Error).size();
}

TEST_F(ResourceLoaderTest, AMissingCallbackIsAllowed) {
    // The load still fills the pool when there is nobody to notify.
    ResourceLoader::Load<engine::GameObject>("Props/Crate", nullptr);
    Frames(1);
    EXPECT_NE(ResourceLoader::GetResource("Props/Crate"), nullptr);
}
