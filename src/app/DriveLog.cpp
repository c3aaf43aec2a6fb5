#include "app/DriveLog.h"

#include "game/core/Events.h"
#include "game/world/PatchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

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

namespace {

// The report runs every frame: the text is made in a buffer on the stack (on the heap only past its
// few hundred characters) and the report reuses the storage of the value it replaces.
template <class... T>
void SetFormatted(std::string_view key, fmt::format_string<T...> format, T&&... values) {
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), format, std::forward<T>(values)...);
    engine::RunReport::Set(key, std::string_view(text.data(), text.size()));
}

} // namespace

void DriveLog::Report(engine::Vector3 position) const {
    SetFormatted("distance", "{:.1f}", m_distance);
    SetFormatted("patches", "{}", Patches());
    SetFormatted("origin_shifts", "{}", m_shifts);
    SetFormatted("car_position", "[{:.3f},{:.3f},{:.3f}]", position.x, position.y, position.z);
    SetFormatted("pickups_placed", "{}", m_pickupsPlaced);
    SetFormatted("pickups_collected", "{}", m_pickupsCollected);
}

} // namespace app
