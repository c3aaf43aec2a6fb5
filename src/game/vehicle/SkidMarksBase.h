#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace game {

class ArcadeVehicleBase;

// A skid trail and its tyre smoke on this object, laid while the vehicle slides sideways on the ground.
// The trail shows only while this component is active.
class SkidMarksBase : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    engine::TrailRenderer* SkidMark() const { return skidMark.Get(); }
    engine::ParticleSystem* Smoke() const { return smoke.Get(); }

protected:
    // The driving controller whose slide is marked.
    virtual ArcadeVehicleBase* Controller() const = 0;
    // One physics tick: the trail emits exactly while drifting.
    virtual void Mark(bool drifting, float dt);
    // Smoke follows the trail: it plays while the trail emits; otherwise emission stops and what is out
    // fades.
    void FollowTrailWithSmoke();

    engine::Ref<engine::TrailRenderer> skidMark;
    engine::Ref<engine::ParticleSystem> smoke;

private:
    void Show(bool visible);
};

} // namespace game
