/*
 * Loads the vehicles listed in the shop settings from the real asset folder and drives each one in
 * a world of its own. One test checks that the templates are complete and look different from each
 * other; the other steers, drifts and flips each car through the hub's button events. Place must
 * come first for each vehicle, since it makes the world, creates the car and starts the run.
 * Speeds are judged against each car's own MaxSpeed, so vehicles may differ in pace.
 */
#include "game/vehicle/VehicleTestWorld.h"

#include "game/core/Events.h"
#include "game/data/ShopConfig.h"
#include "game/vehicle/VehicleEffectsController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Records.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace {

// The shipped vehicles, driven the way a player drives them.
class VehicleTemplatesTest : public VehicleTestWorld {
protected:
    // Points asset loading at the source tree, which has to happen before ShopVehicles or Place
    // loads anything.
    VehicleTemplatesTest() { engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets"); }

    // The list comes from the settings, so a vehicle added to the shop is tested without a change
    // here.
    std::vector<std::string> ShopVehicles() {
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("ShopConfig", error);
        EXPECT_TRUE(asset) << error;
        ShopConfig shop;
        std::vector<std::string> errors;
        EXPECT_TRUE(engine::ReadRecord(*asset, shop, errors));
        std::vector<std::string> paths;
        for (const Item& item : shop.Items) {
            paths.push_back(item.ItemPrefab.ResourcePath);
        }
        return paths;
    }

    // A fresh world keeps the last vehicle out of the way of the next. If loading fails, the
    // returned car is empty, which is why callers assert on Root before using it.
    TestCar Place(const std::string& path) {
        NewWorld();
        SlowMotion();
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow(path, error);
        EXPECT_TRUE(asset) << error;
        engine::GameObject* root = asset ? engine::Instantiate(*asset) : nullptr;
        EXPECT_TRUE(root) << path;
        TestCar car = root ? TestCar(*root) : TestCar();
        // One frame runs before the start event, so the new car's parts have begun when it is
        // raised.
        Frames(1);
        Events::DoFireGameStart();
        return car;
    }

    // The angle between the car's own up direction and the world's: 0 on level wheels, 180 on the
    // roof.
    static float Tilt(const TestCar& car) {
        return engine::Angle(car.CarBody().Rotation() * engine::Vector3(0, 1, 0), engine::Vector3(0, 1, 0));
    }
    // Adds up the points of all trails under the body, so it does not matter which wheel left the
    // marks.
    static int SkidPoints(const TestCar& car) {
        int points = 0;
        for (auto* trail : car.Body->GetComponentsInChildren<engine::TrailRenderer>()) {
            points += trail->PointCount();
        }
        return points;
    }
};

} // namespace

TEST_F(VehicleTemplatesTest, EveryShopVehicleHasItsOwnTemplate) {
    const std::vector<std::string> vehicles = ShopVehicles();
    ASSERT_GE(vehicles.size(), 6u);
    std::vector<std::string> looks;
    for (const std::string& path : vehicles) {
        SCOPED_TRACE(path);
        TestCar car = Place(path);
        ASSERT_TRUE(car.Root);
        EXPECT_TRUE(car.Body->GetComponent<VehicleEffectsController>()->VehicleBody()) << "a body named Mesh";
        EXPECT_FALSE(Logged.ContainsError(""));
        // A vehicle's look is the names of its rendered parts joined with their mesh kinds, so two
        // templates built from the same parts in the same order give equal strings.
        std::string look;
        for (auto* renderer : car.Mesh->GetComponentsInChildren<engine::MeshRenderer>()) {
            look += renderer->GetGameObject().Name() + engine::EnumName(renderer->Mesh);
        }
        looks.push_back(look);
    }
    // unique only drops equal neighbours, so the looks are sorted first. If it returns the end,
    // nothing was dropped and no two are alike.
    std::sort(looks.begin(), looks.end());
    EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end()) << "each vehicle looks different";
}

TEST_F(VehicleTemplatesTest, EveryShopVehicleIsFunToDrive) {
    for (const std::string& path : ShopVehicles()) {
        SCOPED_TRACE(path);
        TestCar car = Place(path);
        ASSERT_TRUE(car.Root);
        const float maxSpeed = car.Controller->MaxSpeed;

        Seconds(3.0);
        EXPECT_GT(car.GroundSpeed(), 0.9f * maxSpeed) << "top speed within a few seconds";

        Events::RightButtonDown(true);
        // Yaw is read after only 0.4 s, so a car that turns in slowly fails even if it turns hard
        // later.
        Seconds(0.4);
        EXPECT_GT(car.YawRate(), 45.0f) << "steering answers at once";
        bool drifted = false;
        bool dusty = false;
        auto* effects = car.Body->GetComponent<VehicleEffectsController>();
        auto& dust =
            *car.Body->GetTransform().Find("Dust")->GetGameObject().GetComponent<engine::ParticleSystem>();
        // A slide may come and go within these frames, so one frame with it is enough for each
        // flag.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            drifted |= effects->IsDrifting();
            dusty |= dust.IsPlaying();
        }
        Events::RightButtonDown(false);
        EXPECT_TRUE(drifted) << "a hard turn slides";
        EXPECT_TRUE(dusty);
        EXPECT_GT(SkidPoints(car), 4) << "and leaves skid marks";

        // The button has been released; this gives the car time to straighten before the flip.
        Seconds(2.0);
        Events::AbilityButtonDown(true);
        Seconds(3.0);
        engine::Transform& flip = *car.Body->GetTransform().Find("Flip");
        // The flip moves the Flip child and not the whole car, so a height of 0 relative to its
        // parent means it has come back down.
        EXPECT_NEAR(flip.LocalPosition().y, 0.0f, 1e-3f) << "the flip lands";
        EXPECT_LT(Tilt(car), 5.0f) << "on its wheels";
        EXPECT_GT(car.GroundSpeed(), 0.5f * maxSpeed) << "and drives on";
        EXPECT_FALSE(Logged.ContainsError(""));
    }
}
