#pragma once

#include "engine/math/Types.h"

#include <array>
#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, as seen by the receiving side.
struct ContactPoint {
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};    // unit; points from the other collider towards this one
    float Separation = 0.0f; // units; negative while the two overlap
    Collider* ThisCollider = nullptr;
    Collider* OtherCollider = nullptr;
};

// What a collision hook learns about the other side of a contact. The pointers are valid during
// the hook; keep a Ref to anything used later.
struct Collision {
    static constexpr int kMaxContacts = 8;

    engine::Collider* Collider = nullptr;   // the other collider
    engine::Rigidbody* Rigidbody = nullptr; // the other collider's body; null for a static collider
    // The other body's object, or the other collider's when it has no body (tags are read here).
    engine::GameObject* GameObject = nullptr;
    Vector3 RelativeVelocity{
        0.0f};             // units per second: the other body's velocity minus this one's, before the step
    Vector3 Impulse{0.0f}; // total impulse the step applied to this side, in mass x units per second
    std::array<ContactPoint, kMaxContacts> Contacts{};
    int ContactCount = 0;

    std::span<const ContactPoint> GetContacts() const {
        return {Contacts.data(), static_cast<size_t>(ContactCount)};
    }
};

} // namespace engine
