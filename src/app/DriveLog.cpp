#include "app/DriveLog.h"

#include "game/core/Events.h"
#include "game/world/PatchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"

#include <fmt/core.h>

#include <cmath>

namespace app {

int DriveLog::Patches() const {
    return m_patches ? m_patches->PatchCount() : 0;
}

void DriveLog::OnEnable() {
    game::Events::OnPickupPlaced.Subscribe({this, &DriveLog::OnPickupPlaced});
    game::Events::OnPickupCollected.Subscribe({this, &DriveLog::OnPickupCollected});
}

void DriveLog::OnDisable() {
    game::Events::OnPickupPlaced.Unsubscribe({this, &DriveLog::OnPickupPlaced});
    game::Events::OnPickupCollected.Unsubscribe({this, &DriveLog::OnPickupCollected});
}

// Read in Update, where transforms hold the simulated poses.
void DriveLog::Update() {
    engine::Transform* player = game::Events::GetPlayerTransform();
    if (!player || player != m_player.Get()) {
        m_player = player;
        m_hasLast = false;
    }
    if (!player) {
        return;
    }
    if (!m_patches) {
        m_patches = GetWorld().FindObjectOfType<game::PatchController>();
    }
    const engine::Vector3 position = player->Position();
    if (m_hasLast) {
        const double dx = static_cast<double>(position.x) - m_last.x;
        const double dz = static_cast<double>(position.z) - m_last.z;
        const double step = std::sqrt(dx * dx + dz * dz);
        if (step > kShiftJump) {
            m_shifts += 1;
        } else {
            m_distance += step;
        }
    }
    m_last = position;
    m_hasLast = true;
    Report(position);
}

void DriveLog::Report(engine::Vector3 position) const {
    engine::RunReport::Set("distance", fmt::format("{:.1f}", m_distance));
    engine::RunReport::Set("patches", std::to_string(Patches()));
    engine::RunReport::Set("origin_shifts", std::to_string(m_shifts));
    engine::RunReport::Set("car_position",
                           fmt::format("[{:.3f},{:.3f},{:.3f}]", position.x, position.y, position.z));
    engine::RunReport::Set("pickups_placed", std::to_string(m_pickupsPlaced));
    engine::RunReport::Set("pickups_collected", std::to_string(m_pickupsCollected));
}

} // namespace app
