/*
 * Each physics tick reduces the controller's sideways speed and ground contact to one drifting
 * flag and hands it to the virtual Mark. Mark sets the trail's emission first, because
 * FollowTrailWithSmoke then reads it to decide the smoke.
 */
#include "game/vehicle/SkidMarksBase.h"

#include "game/vehicle/ArcadeVehicleBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <cmath>

namespace game {

void SkidMarksBase::Awake() {
    skidMark = GetComponent<engine::TrailRenderer>();
    smoke = GetComponent<engine::ParticleSystem>();
    if (skidMark) {
        skidMark->Emitting = false;
        // Without a controller the renderer keeps the width it already has.
        if (ArcadeVehicleBase* controller = Controller()) {
            skidMark->Width = controller->skidWidth;
        }
    }
}

void SkidMarksBase::OnEnable() {
    Show(true);
}

void SkidMarksBase::OnDisable() {
    Show(false);
}

void SkidMarksBase::Show(bool visible) {
    if (skidMark) {
        skidMark->SetEnabled(visible);
    }
}

void SkidMarksBase::FixedUpdate() {
    ArcadeVehicleBase* controller = Controller();
    // Mark and its override use skidMark unchecked and rely on this test.
    if (!controller || !skidMark) {
        return;
    }
    // The cheap test first: the ground check runs only while the car slides.
    const bool drifting =
        std::abs(controller->carVelocity.x) > ArcadeVehicleBase::kDriftSpeed && controller->grounded();
    Mark(drifting, engine::Time::DeltaTime());
}

void SkidMarksBase::Mark(bool drifting, float) {
    skidMark->Emitting = drifting;
    FollowTrailWithSmoke();
}

void SkidMarksBase::FollowTrailWithSmoke() {
    // Comparing states first means Play or Stop is called only on a change, not every tick.
    if (smoke && smoke->IsPlaying() != skidMark->Emitting) {
        skidMark->Emitting ? smoke->Play(false) : smoke->Stop(false);
    }
}

} // namespace game
