#pragma once

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/physics/ColliderPairKey.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
struct Collision;

// Turns each step's touching collider pairs into enter, stay and exit hooks by comparing them with
// the pairs of the step before. Hooks may destroy or deactivate anything: pairs are held by Ref and
// every call checks that both colliders and the receiving object still exist.
class ContactTracker {
public:
    // One touching point reported by the simulation; the normal points towards `A`.
    struct Contact {
        Collider* A = nullptr;
        Collider* B = nullptr;
        bool Trigger = false;
        Vector3 VelocityA{0.0f}; // units per second before the step
        Vector3 VelocityB{0.0f};
        Vector3 Point{0.0f};
        Vector3 NormalOnA{0.0f};
        float Separation = 0.0f;
        float Impulse = 0.0f; // along the normal, pushing A away from B
    };

    ContactTracker();

    void Begin();
    void Add(const Contact& contact);
    // Calls the hooks of this step and keeps its pairs for the next.
    void Deliver();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Point {
        Vector3 Position;
        Vector3 NormalOnA;
        float Separation;
    };
    struct Pair {
        ColliderPairKey PairKey;
        Ref<Collider> A;
        Ref<Collider> B;
        bool Trigger = false;
        bool Matched = false;
        Vector3 VelocityA{0.0f};
        Vector3 VelocityB{0.0f};
        Vector3 ImpulseOnA{0.0f};
        int PointCount = 0;
        bool Merged = false; // folded into an earlier pair with the same key
        std::array<Point, 8> Points{};
    };

    void SortAndMerge();
    Pair* FindPrevious(const ColliderPairKey& key);
    void Dispatch(const Pair& pair, Phase phase);
    void SendCollision(const Pair& pair, bool sideA, Phase phase);
    void SendTrigger(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase);
    static void FillCollision(const Pair& pair, bool sideA, Phase phase, Collision& collision);
    // The component hook a phase calls, as Component's k...Unused bit.
    static std::uint8_t CollisionHook(Phase phase);
    static std::uint8_t TriggerHook(Phase phase);

    std::vector<Pair> m_current;
    std::vector<Pair> m_previous;
    // Indices sorted by key; a merged duplicate keeps its place with no points and is skipped.
    std::vector<std::uint32_t> m_currentOrder;
    std::vector<std::uint32_t> m_previousOrder;
};

} // namespace engine
