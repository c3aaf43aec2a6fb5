/*
 * Checks what a pickup shows: an indicator that points to it when off screen and an effect when it
 * is collected. One fixture writes small templates and a catalogue record, places a pickup on a
 * patch and looks at how the record's icon and colour reach the indicator and the effect. A second
 * suite loads the shipped templates instead and checks that they carry the same parts. Both run
 * for health, armour and stars.
 */
#include "game/pickups/PickupsTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/PowerupsContainer.h"
#include "game/pickups/ConsumablePickupController.h"
#include "game/world/Patch.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/OffscreenIndicator.h"

#include <fmt/format.h>

using namespace game;

namespace {

constexpr engine::Color kGreen{0.25f, 0.85f, 0.4f, 1.0f};

// Pickups whose templates carry an off-screen indicator and name a collection effect.
class PickupLooksTest : public PickupsTestWorld, public ::testing::WithParamInterface<Powerup> {
protected:
    // Templates and the catalogue record are complete before the pickup is placed, since the
    // placing reads them.
    PickupLooksTest() {
        const std::string kind = engine::EnumName(GetParam());
        // Doubled braces are fmt's way to write a single one; {0} is the kind. Stars need a
        // special case: the template is stored as Pickups/Stars, but its name is Star and its
        // component type StarPickup. The indicator's target is left empty, so a target found later
        // was set by the code under test.
        Assets.Write("Pickups/" + kind, fmt::format(R"({{"name": "{0}", "components": [
                         {{"type": "SphereCollider", "IsTrigger": true}},
                         {{"type": "{0}Pickup", "m_indicator": "Indicator", "m_collectEffect": "Effects/Sparks"}}],
                       "children": [{{"name": "Indicator", "components": [{{"type": "Canvas"}},
                                      {{"type": "OffscreenIndicator", "Target": ""}}]}}]}})",
                                                    GetParam() == Powerup::Stars ? "Star" : kind));
        Assets.Write("Effects/Sparks", R"({"name": "Sparks", "components": [
            {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]})");
        PowerupsContainer& catalogue = Catalogue({GetParam()});
        catalogue.Powerups[0].HighlightIcon = "Sprites/Icons/" + kind;
        catalogue.Powerups[0].HighlightColor = kGreen;
        Tile = &NewPatch({500.0f, 0.0f, 0.0f});
        Frames(1); // the effect's template loads with the first pickup
        Pickup = Place(*Tile, GetParam());
        Frames(1);
    }

    // The effect is looked for among the patch's direct children by its template's name. It cannot
    // hang on the pickup, which goes away when collected.
    std::vector<engine::GameObject*> EffectsOnTile() const {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : Tile->GetTransform().Children()) {
            if (child->GetGameObject().Name() == "Sparks") {
                found.push_back(&child->GetGameObject());
            }
        }
        return found;
    }

    patch* Tile = nullptr;
    engine::GameObject* Pickup = nullptr;
};

TEST_P(PickupLooksTest, TheIndicatorShowsTheRecordsIconInItsColourPointingAtThePickup) {
    ASSERT_NE(Pickup, nullptr);
    auto* indicator = Pickup->GetComponent<ConsumablePickupController>()->m_indicator.Get();
    ASSERT_NE(indicator, nullptr);
    // The record says Sprites/Icons/Health and the indicator holds Icons/Health: the leading
    // folder is dropped on the way.
    EXPECT_EQ(indicator->OffScreenSprite, "Icons/" + engine::EnumName(GetParam()));
    EXPECT_EQ(indicator->Color, kGreen);
    EXPECT_EQ(indicator->Target.Get(), &Pickup->GetTransform());
}

// The effect stays where the pickup stood, in the record's colour, for its own short life; an expired
// pickup leaves none.
TEST_P(PickupLooksTest, CollectedItLeavesItsEffectInTheRecordsColourAndExpiredNone) {
    ASSERT_NE(Pickup, nullptr);
    // Read before the collection, as the pickup is not to be relied on afterwards.
    const engine::Vector3 stood = Pickup->GetTransform().Position();
    // The trigger is called directly, so no physics contact is needed and the effect can be
    // checked in the same frame.
    Pickup->GetComponent<ConsumablePickupController>()->OnTriggerEnter(Visitor("Player"));
    auto effects = EffectsOnTile();
    ASSERT_EQ(effects.size(), 1u);
    auto* sparks = effects[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(sparks->StartColor, kGreen);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(effects[0]->GetTransform().Position(), stood);
    // Past the effect's lifetime by a tenth of a second. The patch has to be clear of it before
    // the second half, where any effect found would be blamed on the expired pickup.
    Seconds(ConsumablePickupController::kEffectSeconds + 0.1);
    EXPECT_TRUE(EffectsOnTile().empty());

    // The second pickup is left alone until its lifetime runs out, so it goes by the other path,
    // the one without an effect.
    Place(*Tile, GetParam());
    Seconds(ConsumablePickupController::kLifetimeSeconds + 0.1);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    EXPECT_TRUE(EffectsOnTile().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupLooksTest,
                         ::testing::Values(Powerup::Health, Powerup::Armour, Powerup::Stars),
                         [](const auto& test) { return engine::EnumName(test.param); });

// The shipped templates: each carries its indicator, aimed at its bobbing body, and its effect.
class ShippedPickupsTest : public PickupsTestWorld, public ::testing::WithParamInterface<Powerup> {};

TEST_P(ShippedPickupsTest, EachCarriesItsIndicatorAndItsEffect) {
    patch& tile = NewPatch({500.0f, 0.0f, 0.0f});
    // The asset root moves to the shipped folder after the patch is made and before the pickup is
    // placed, so the pickup's template is the shipped one.
    engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
    Catalogue({GetParam()});
    engine::GameObject* pickup = Place(tile, GetParam());
    ASSERT_NE(pickup, nullptr);
    auto* controller = pickup->GetComponent<ConsumablePickupController>();
    ASSERT_NE(controller->m_indicator.Get(), nullptr);
    // Here the target is the child named Body, while the small test templates, which have no such
    // child, end up with the pickup's own transform.
    EXPECT_EQ(controller->m_indicator->Target.Get(), pickup->GetTransform().Find("Body"));
    EXPECT_EQ(controller->m_collectEffect.ResourcePath, "Effects/PickupCollect");
    // Comes last so that it also covers messages logged while the pickup was loaded and placed.
    EXPECT_FALSE(Logged.Contains("error"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedPickupsTest,
                         ::testing::Values(Powerup::Health, Powerup::Armour, Powerup::Stars),
                         [](const auto& test) { return engine::EnumName(test.param); });

} // namespace
