/*
 * Checks that the physics fields of a JSON template reach the components made from it. The
 * template is written as a temporary asset, read back through the asset database and instantiated,
 * and the values are then read from the live objects. It covers a root with a body and a box, and
 * two children with colliders of their own.
 */
#include "PhysicsFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;

TEST_F(PhysicsTest, TemplatesSetThePhysicsFields) {
    // The template names its components by type, so they are registered before it is read and
    // instantiated.
    RegisterPhysicsComponents();
    Assets.Write("Props/Cart", R"({
      "name": "Cart", "layer": "Obstacle",
      "components": [
        {"type": "Rigidbody", "Mass": 3, "Drag": 0.5, "UseGravity": false, "IsKinematic": true,
         "Constraints": ["FreezeRotationX", "FreezePositionY"], "CollisionDetection": "Continuous",
         "MaxAngularVelocity": 20},
        {"type": "BoxCollider", "Size": [2, 1, 4], "Center": [0, 0.5, 0]}
      ],
      "children": [
        {"name": "Wheel", "components": [
          {"type": "SphereCollider", "Radius": 0.25, "Material": {"DynamicFriction": 0.2, "FrictionCombine": "Minimum"}}]},
        {"name": "Sensor", "components": [
          {"type": "CapsuleCollider", "Radius": 0.3, "Height": 2, "Direction": "Z", "IsTrigger": true}]}
      ]
    })");
    std::string error;
    AssetPtr asset = AssetDatabase::ReadFile("Props/Cart", error);
    // Shows the reader's message on failure and stops before the asset is dereferenced.
    ASSERT_TRUE(asset) << error;
    GameObject* cart = Instantiate(*asset);
    ASSERT_TRUE(cart);
    // Getting an object back is not enough: this also fails if anything was logged as an error on
    // the way.
    EXPECT_TRUE(Logged.Texts(LogLevel::Error).empty());

    const Rigidbody& body = BodyOf(*cart);
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    // The comparison is exact, so a missing flag fails and so does an extra one.
    EXPECT_EQ(body.Constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body.CollisionDetection(), CollisionDetectionMode::Continuous);
    EXPECT_FLOAT_EQ(body.MaxAngularVelocity(), 20.0f);
    // The three sizes all differ, so swapped axes would show.
    EXPECT_EQ(cart->GetComponent<BoxCollider>()->Size(), Vector3(2, 1, 4));
    EXPECT_EQ(cart->GetComponent<BoxCollider>()->Center(), Vector3(0, 0.5f, 0));
    const auto* wheel = cart->GetTransform().Find("Wheel")->GetGameObject().GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(wheel->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(wheel->Material().DynamicFriction, 0.2f);
    EXPECT_EQ(wheel->Material().FrictionCombine, PhysicMaterialCombine::Minimum);
    // The wheel has no Rigidbody of its own, so its collider has to attach to the one on its
    // parent. Comparing addresses proves it is that very body and not an equal one.
    EXPECT_EQ(wheel->AttachedRigidbody(), &body);
    const auto* sensor = cart->GetTransform().Find("Sensor")->GetGameObject().GetComponent<CapsuleCollider>();
    EXPECT_TRUE(sensor->IsTrigger());
    EXPECT_EQ(sensor->Direction(), CapsuleDirection::Z);
    EXPECT_FLOAT_EQ(sensor->Height(), 2.0f);
}
