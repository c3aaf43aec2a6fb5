#pragma once

#include "support/HeadlessWorld.h"
#include "support/TempAssets.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

// A headless world with known physics settings, stepped one physics tick per frame.
class PhysicsTest : public HeadlessWorld {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest();
    ~PhysicsTest() override;

    // Exactly `count` physics ticks.
    void Ticks(int count);
    engine::PhysicsWorld& Physics() { return TheWorld->Service<engine::PhysicsWorld>(); }

    // A static box whose top face is at y = 0.
    engine::GameObject& Ground(const std::string& layer = "Default",
                               engine::Vector3 size = {40.0f, 1.0f, 40.0f});
    engine::GameObject& StaticBox(const std::string& name, engine::Vector3 center, engine::Vector3 size);
    engine::GameObject& Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f);
    engine::GameObject& Crate(const std::string& name, engine::Vector3 position,
                              engine::Vector3 size = {1, 1, 1});
    static engine::Rigidbody& BodyOf(engine::GameObject& object) {
        return *object.GetComponent<engine::Rigidbody>();
    }

    TempAssets Assets;
};

// Notes every contact hook its object receives as "<Hook> <other object>".
class ContactLog : public engine::Component {
public:
    std::string_view TypeName() const override { return "ContactLog"; }

    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }

    // The events with runs of the same stay event folded into one ("CollisionStay Ground x12").
    std::vector<std::string> Folded() const;

    std::vector<std::string> Events;
    std::vector<engine::Collision> Collisions;

private:
    void Note(const char* hook, const engine::Collision& c);
    void Note(const char* hook, engine::Collider& other);
};
