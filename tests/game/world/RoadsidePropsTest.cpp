/*
 * Tests props that appear at a roadside spot, items that break when hit, and sphere markers. The
 * tests mostly call the trigger and collision handlers by hand, then run frames so that loads and
 * removals take effect before they look at the hierarchy. A visit runs from a player's entry to
 * the exit, and several tests check what may end or overwrite it. The player's health reaches the
 * spot through the static event hub, answered by the fixture.
 */
#include "game/world/WorldTestWorld.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/world/DestroyPrefab.h"
#include "game/world/ItemExplosion.h"
#include "game/world/RuntimePrefabGeneration.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

using namespace game;
using engine::Vector3;

namespace {

// The child "At" is 3 units off the spot and turned by 90 degrees, so a prop placed at the spot's
// own position, or left unturned, would be noticed. With the spot at (40, 0, 10), props belong at
// (43, 0, 10).
constexpr const char* kSpot = R"({"name": "Spot", "transform": {"position": [40, 0, 10]},
    "components": [{"type": "SphereCollider", "IsTrigger": true},
                   {"type": "RuntimePrefabGeneration", "_sphereRadius": 12,
                    "_prefab": ["Props/Barrel", "Props/Cone", "Props/Crate"], "_spawnPosition": "At"}],
    "children": [{"name": "At", "transform": {"position": [3, 0, 0], "rotation": [0, 90, 0]}}]})";

class RoadsidePropsTest : public WorldTestWorld {
protected:
    // Writes the three candidates to disk under the paths that kSpot lists, stands the spot in the
    // world and answers health requests before the first frame runs.
    RoadsidePropsTest() {
        for (const char* name : {"Barrel", "Cone", "Crate"}) {
            Assets.Write(std::string("Props/") + name, std::string(R"({"name": ")") + name + R"("})");
        }
        engine::GameObject* root = engine::Instantiate(*Template("Spots/Test", kSpot), nullptr);
        Spot = root->GetComponent<RuntimePrefabGeneration>();
        Events::OnGetPlayerHealth.Subscribe({this, &RoadsidePropsTest::AnswerHealth});
        Frames(1);
    }
    // The world goes first, so whatever asks for health while it is torn down still gets an
    // answer. The hub outlives the fixture, so the handler must be removed before this object is
    // gone.
    ~RoadsidePropsTest() override {
        TheWorld.reset();
        Events::OnGetPlayerHealth.Unsubscribe({this, &RoadsidePropsTest::AnswerHealth});
    }

    // The visitor stays at the origin, about 41 units from the spot and outside its radius of 12.
    // Tests pass its collider to the handlers themselves.
    engine::Collider& Visitor(const std::string& tag) {
        engine::GameObject& visitor = Create(tag);
        visitor.SetTag(tag);
        return visitor.AddComponent<engine::SphereCollider>();
    }
    // The name of the prop standing at the spot, or "none".
    std::string Prop() const {
        engine::Transform& at = *Spot->_spawnPosition;
        // More than one child gives "several", so a prop placed twice can't pass for a single one.
        return at.ChildCount() == 1   ? at.GetChild(0).GetGameObject().Name()
               : at.ChildCount() == 0 ? "none"
                                      : "several";
    }
    // Lets the first loads of a prop arrive and removals take effect.
    void Settle() { Frames(2); }

    RuntimePrefabGeneration* Spot = nullptr;
    // Read afresh at each request, so a test can wreck the player in the middle of a visit.
    float Health = 100.0f;

private:
    float AnswerHealth() { return Health; }
};

TEST_F(RoadsidePropsTest, TheSpotsSphereTakesItsRadiusOnTheFirstFrame) {
    ASSERT_TRUE(Spot->sphereCollider);
    EXPECT_EQ(Spot->sphereCollider->Radius(), 12.0f);
}

// Each visit places one prop picked by the global generator and the exit removes it.
TEST_F(RoadsidePropsTest, EveryVisitPlacesAFreshRandomPropAndTheExitRemovesIt) {
    // Draws the eight expected picks first, then rewinds the generator so that the spot draws the
    // same numbers. This holds only while each visit draws exactly once and nothing else draws in
    // between. The names must also stand in the same order as _prefab in kSpot.
    engine::Random::Seed(7);
    const engine::RandomState start = engine::Random::GetState();
    const std::vector<std::string> names{"Barrel", "Cone", "Crate"};
    std::vector<std::string> expected;
    expected.reserve(8);
    for (int i = 0; i < 8; ++i) {
        expected.push_back(names[static_cast<size_t>(engine::Random::Range(0, 3))]);
    }
    engine::Random::SetState(start);

    engine::Collider& player = Visitor("Player");
    std::vector<std::string> placed;
    for (int i = 0; i < 8; ++i) {
        Spot->OnTriggerEnter(player);
        Settle();
        placed.push_back(Prop());
        Spot->OnTriggerExit(player);
        Settle();
        EXPECT_EQ(Prop(), "none") << "visit " << i;
    }
    EXPECT_EQ(placed, expected);
    // Guards against a sequence that would also match if the spot placed the same prop on each
    // visit.
    EXPECT_GT(std::set<std::string>(placed.begin(), placed.end()).size(), 1u);
}

TEST_F(RoadsidePropsTest, APropStandsAtTheSpawnPointTurnedAsIt) {
    Spot->OnTriggerEnter(Visitor("Player"));
    Settle();
    const engine::Transform& at = *Spot->_spawnPosition;
    ASSERT_EQ(at.ChildCount(), 1);
    const engine::Transform& prop = at.GetChild(0);
    EXPECT_LT(glm::distance(prop.Position(), at.Position()), 1e-4f);
    // The dot product of two unit quaternions is 1 when they are equal, so this compares the whole
    // rotation with one number.
    EXPECT_NEAR(glm::dot(prop.Rotation(), at.Rotation()), 1.0f, 1e-6f);
}

TEST_F(RoadsidePropsTest, AWreckedPlayerKeepsThePropsAroundIt) {
    engine::Collider& player = Visitor("Player");
    Spot->OnTriggerEnter(player);
    Settle();
    const std::string placed = Prop();
    // With no health left at the exit, the spot keeps its prop and the visit stays open, which is
    // why the entry below adds nothing.
    Health = 0.0f;
    Spot->OnTriggerExit(player);
    Settle();
    EXPECT_EQ(Prop(), placed);
    Spot->OnTriggerEnter(player); // still counted as the same visit
    Settle();
    EXPECT_EQ(Prop(), placed);
}

// A pursuer sets no spot off, but it does break what it hits.
TEST_F(RoadsidePropsTest, APursuerPlacesNoPropButBreaksAnItem) {
    engine::Collider& pursuer = Visitor("Enemy");
    Spot->OnTriggerEnter(pursuer);
    Settle();
    EXPECT_EQ(Prop(), "none");

    engine::GameObject& item = Create("Bin");
    item.AddComponent<ItemExplosion>();
    engine::Collision hit;
    hit.Collider = &pursuer;
    hit.GameObject = &pursuer.GetGameObject();
    // Turns false once the item is destroyed, which the frame after the hit gives time to happen.
    engine::Ref<engine::GameObject> alive(&item);
    item.GetComponent<ItemExplosion>()->OnCollisionEnter(hit);
    Frames(1);
    EXPECT_FALSE(alive);
}

// Starting an ability closes the visit without removing the prop, so the exit finds nothing to
// end. Ending an ability opens a visit, so the next entry places nothing, yet the exit after it
// removes the prop.
TEST_F(RoadsidePropsTest, AbilitiesOverwriteTheVisit) {
    engine::Collider& player = Visitor("Player");
    Spot->OnTriggerEnter(player);
    Settle();
    const std::string placed = Prop();
    Events::ActivateAbility(AbilityData{});
    Spot->OnTriggerExit(player);
    Settle();
    EXPECT_EQ(Prop(), placed) << "an ability that started inside leaves the prop at the exit";

    Events::DeactivateAbility(Ability::Flip);
    Spot->OnTriggerEnter(player);
    Settle();
    EXPECT_EQ(Prop(), placed) << "an ability that ended makes the next entry place nothing";
    Spot->OnTriggerExit(player);
    Settle();
    EXPECT_EQ(Prop(), "none");
}

TEST_F(RoadsidePropsTest, ALateLoadNeverPlacesASecondProp) {
    engine::Collider& player = Visitor("Player");
    Spot->OnTriggerEnter(player);
    Spot->OnTriggerEnter(player); // while loading
    Settle();
    EXPECT_EQ(Prop().find("several"), std::string::npos);
    // Delivers a load by hand, as if it arrived after the spot had been served. It must neither
    // replace the standing prop nor join it.
    Spot->OnPrefabLoaded(Template("Props/Late", R"({"name": "Late"})"));
    EXPECT_NE(Prop(), "Late");
    EXPECT_NE(Prop(), "several");
}

// Disabling the spot must clean up as an exit would: the prop goes and the visit is closed,
// although no exit was raised.
TEST_F(RoadsidePropsTest, ASpotThatGoesTakesItsPropAlong) {
    Spot->OnTriggerEnter(Visitor("Player"));
    Settle();
    ASSERT_NE(Prop(), "none");
    Spot->SetEnabled(false);
    Settle();
    EXPECT_EQ(Prop(), "none");
    EXPECT_FALSE(Spot->_active);
}

TEST_F(WorldTestWorld, ASpotWithoutCandidatesIsReportedByName) {
    engine::Instantiate(*Template("Spots/Empty", R"({"name": "Bare", "components": [
        {"type": "SphereCollider", "IsTrigger": true}, {"type": "RuntimePrefabGeneration"}]})"),
                        nullptr);
    Frames(1);
    // The message opens with the object's name, "Bare", and not with the template's path.
    EXPECT_TRUE(Logged.ContainsError("Bare: a prop spot needs at least one _prefab"));
}

struct HitCase {
    const char* Tag;
    bool Breaks;
};

class ItemHit : public WorldTestWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ItemHit, OnlyAVehicleBreaksAnItem) {
    engine::GameObject& item = Create("Bin");
    item.AddComponent<ItemExplosion>();
    engine::GameObject& other = Create("Other");
    other.SetTag(GetParam().Tag);
    // Only the game object is filled in, so the outcome has to come from its tag and not from a
    // collider.
    engine::Collision hit;
    hit.GameObject = &other;
    engine::Ref<engine::GameObject> alive(&item);
    item.GetComponent<ItemExplosion>()->OnCollisionEnter(hit);
    Frames(1);
    EXPECT_EQ(!alive, GetParam().Breaks);
}

// The tag becomes the end of each test's name, so tags here must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, ItemHit,
                         ::testing::Values(HitCase{"Player", true}, HitCase{"Enemy", true},
                                           HitCase{"Untagged", false}, HitCase{"Obstacle", false}),
                         [](const auto& test) { return std::string(test.param.Tag); });

TEST_F(WorldTestWorld, ASphereMarkerLeavesRayCastsAndTakesItsRadius) {
    engine::GameObject& marker = Create("Marker");
    auto& sphere = marker.AddComponent<engine::SphereCollider>();
    // The radius is set after the component is added and still counts, because the sphere takes it
    // by the end of the next frame.
    marker.AddComponent<DestroyPrefab>()._sphereRadius = 30;
    Frames(1);
    EXPECT_EQ(marker.Layer(), engine::Layers::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(sphere.Radius(), 30.0f);
}

} // namespace
