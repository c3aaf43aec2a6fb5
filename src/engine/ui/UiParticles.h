#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/core/HandlerList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RectTransform;

// Particles (coins, sparks) that burst out of this widget's centre and fly along a bowed path into
// Target's centre, one every EmitInterval. It reports the first arrival, each arrival and the last.
// Without a Target they fade where the burst left them, falling by Gravity meanwhile (confetti).
// Runs on real time from the frame after Play, so it plays the same while the game is paused.
class UiParticles : public Graphic {
    ENGINE_COMPONENT(UiParticles)

public:
    int Count = 10;
    Ref<RectTransform> Target;
    std::string Sprite = "Builtin/Circle";
    Vector2 ParticleSize{40.0f, 40.0f}; // canvas units
    float EmitInterval = 0.05f;         // seconds of real time between particles
    float BurstDuration = 0.35f;        // seconds spreading out from the start
    float BurstRadius = 120.0f;         // canvas units
    float FlightDuration = 0.6f;        // seconds from the end of the burst to the target
    float ArcHeight = 80.0f;            // canvas units the path bows out sideways, at most
    float EndScale = 0.6f;              // size on arrival, relative to ParticleSize
    float Gravity = 0.0f;               // canvas units per second squared, without a Target only
    bool PlayOnEnable = true;           // Count and Seed are read when it starts
    int Seed = 1;                       // the same seed scatters the same way every time

    HandlerList<void()> OnFirstArrived;
    HandlerList<void()> OnEachArrived;
    HandlerList<void()> OnLastArrived;

    UiParticles() { RaycastTarget = false; }

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Populate(UiMesh& mesh) override;

    // Starts over with Count particles.
    void Play();
    // Removes every particle; no more arrivals are reported.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    int ArrivedCount() const { return m_arrived; }
    // Seconds of real time after Play at which particle `index` reaches the target.
    float ArrivalTime(int index) const;

private:
    struct Particle {
        Vector2 Scatter; // canvas units from the start, where the burst carries it
        float Bend;      // -1..1 share of ArcHeight, and the side it bows to
        float Spin;      // radians per second
    };

    float NextRandom(); // 0..1
    void Report(const HandlerList<void()>& event, const char* what);

    std::vector<Particle> m_particles;
    double m_time = 0.0; // seconds of real time since Play
    std::int64_t m_playFrame = -1;
    int m_arrived = 0;
    bool m_playing = false;
    std::uint32_t m_random = 1;
};

} // namespace engine
