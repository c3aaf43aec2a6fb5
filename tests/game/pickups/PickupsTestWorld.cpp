/*
 * Builds the world the pickup tests run in and stands in for the player. The constructor writes
 * three pickup templates and subscribes to the event hub, whose queries are answered from plain
 * fields and whose health, armour and star gains are appended to one list. A test first installs a
 * catalogue, which becomes the global configuration, and can then place a pickup on a patch
 * directly or leave that to a spawner. The remaining helpers read back what stands on a patch and
 * which of its points are taken.
 */
#include "game/pickups/PickupsTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/PowerupsContainer.h"
#include "game/pickups/BasePickupController.h"
#include "game/world/Patch.h"
#include "game/world/PickupSpawnPoint.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>

using namespace game;

namespace {

// Doubled braces are literal braces to fmt, and only the two lone pairs take the name and the
// component type.
std::string PickupJson(const char* name, const char* type) {
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "SphereCollider", "IsTrigger": true}},
                                                         {{"type": "{}"}}]}})",
                       name, type);
}

} // namespace

PickupsTestWorld::PickupsTestWorld() {
    Assets.Write("Pickups/Health", PickupJson("Health", "HealthPickup"));
    Assets.Write("Pickups/Armour", PickupJson("Armour", "ArmourPickup"));
    Assets.Write("Pickups/Stars", PickupJson("Stars", "StarPickup"));
    Subscribe(true);
}

PickupsTestWorld::~PickupsTestWorld() {
    Subscribe(false);
}

// One list serves both directions, so a handler added here is also removed by the destructor. The
// hub outlives the fixture, and a handler left behind would call into a destroyed object.
void PickupsTestWorld::Subscribe(bool add) {
    Events::OnGetGameState.SetSubscribed({this, &PickupsTestWorld::AnswerState}, add);
    Events::OnGetPlayerArmour.SetSubscribed({this, &PickupsTestWorld::AnswerArmour}, add);
    Events::OnGetPlayerHealth.SetSubscribed({this, &PickupsTestWorld::AnswerHealth}, add);
    Events::OnGetPlayerPatch.SetSubscribed({this, &PickupsTestWorld::AnswerPatch}, add);
    Events::OnIncreaseHealth.SetSubscribed({this, &PickupsTestWorld::OnHealth}, add);
    Events::OnIncreaseArmour.SetSubscribed({this, &PickupsTestWorld::OnArmour}, add);
    Events::OnIncreaseStars.SetSubscribed({this, &PickupsTestWorld::OnStars}, add);
}

PowerupsContainer& PickupsTestWorld::Catalogue(const std::vector<Powerup>& powerups, int amount) {
    auto container = std::make_shared<PowerupsContainer>();
    for (Powerup powerup : powerups) {
        PowerupConfig config;
        config.Powerup = powerup;
        config.PowerupType = PowerupType::ConsumableFinite;
        config.Weight = 1.0f;
        config.Value = amount;
        // The enum's name completes the path, so Powerup::Stars gives "Pickups/Stars". It has to
        // match a template written in the constructor, otherwise there is nothing to load.
        config.PickupPrefab.ResourcePath = "Pickups/" + engine::EnumName(powerup);
        container->Powerups.push_back(config);
    }
    // Initialize runs once the records are in, and the container is published only afterwards. The
    // shared pointer in Configs keeps the returned reference valid until another catalogue
    // replaces it.
    container->Initialize();
    Configs::PowerupsContainer = container;
    return *container;
}

engine::GameObject* PickupsTestWorld::Place(patch& tile, Powerup powerup) {
    // SpawnPickup's outcome is read from the patch: the pickups are counted before and after, and
    // only a larger count means one was placed. The last one found is then taken as the new one.
    const size_t before = tile.GetGameObject().GetComponentsInChildren<BasePickupController>().size();
    std::string error;
    engine::AssetPtr pickup = engine::Assets::LoadNow("Pickups/" + engine::EnumName(powerup), error);
    EXPECT_TRUE(pickup) << error;
    tile.SpawnPickup(pickup, Configs::Get(Configs::PowerupsContainer).GetPowerupConfig(powerup));
    auto placed = tile.GetGameObject().GetComponentsInChildren<BasePickupController>();
    return placed.size() > before ? &placed.back()->GetGameObject() : nullptr;
}

patch& PickupsTestWorld::NewPatch(engine::Vector3 at) {
    return *engine::Instantiate(*PatchTemplate(), nullptr, at, engine::kIdentityRotation)
                ->GetComponent<patch>();
}

std::vector<std::string> PickupsTestWorld::PickupsOn(const patch& tile) {
    std::vector<std::string> names;
    for (auto* pickup : tile.GetGameObject().GetComponentsInChildren<BasePickupController>()) {
        names.push_back(pickup->GetGameObject().Name());
    }
    return names;
}

std::vector<bool> PickupsTestWorld::Occupied(const patch& tile) {
    std::vector<bool> taken;
    // One flag per spawn point, in the patch's own order, so a test can compare the whole vector
    // at once.
    for (const auto& point : tile.m_pickupPoints) {
        taken.push_back(point->IsOccupied);
    }
    return taken;
}

engine::Collider& PickupsTestWorld::Visitor(const std::string& tag) {
    engine::GameObject& visitor = Create(tag + "Visitor");
    visitor.SetTag(tag);
    return visitor.AddComponent<engine::SphereCollider>();
}
