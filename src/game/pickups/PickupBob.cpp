/*
 * Animates a local transform from one running clock: each update recomputes height and heading
 * from the elapsed time and the position kept by Start, rather than adding to the last pose, so
 * frame errors do not build up.
 */
#include "game/pickups/PickupBob.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace game {

void PickupBob::Describe(engine::FieldVisitor& v) {
    v.Field("Height", Height);
    v.Field("BobSeconds", BobSeconds);
    v.Field("SpinDegreesPerSecond", SpinDegreesPerSecond);
}

void PickupBob::Start() {
    m_rest = GetTransform().LocalPosition();
}

void PickupBob::Update() {
    m_elapsed += engine::Time::DeltaTime();
    // With the defaults, 0.4 s gives phase 0.25, a rise of 0.25 and a turn of 36 degrees; a
    // BobSeconds of zero or less holds the height still.
    const float phase = BobSeconds > 0.0f ? m_elapsed / BobSeconds : 0.0f;
    const float rise = Height * std::sin(2.0f * std::numbers::pi_v<float> * phase);
    GetTransform().SetLocalPosition(m_rest + engine::Vector3(0.0f, rise, 0.0f));
    GetTransform().SetLocalEulerAngles({0.0f, std::fmod(SpinDegreesPerSecond * m_elapsed, 360.0f), 0.0f});
}

} // namespace game
