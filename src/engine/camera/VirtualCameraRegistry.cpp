/*
 * Keeps the live cameras in enabling order, so Best can settle ties by place in the list.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include "engine/camera/VirtualCameraBase.h"

#include <algorithm>

namespace engine {

void VirtualCameraRegistry::Add(VirtualCameraBase& camera) {
    // Drops an older entry first, so a camera is listed once, at the newest place.
    Remove(camera);
    m_live.push_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCameraBase& camera) {
    std::erase(m_live, &camera);
}

VirtualCameraBase* VirtualCameraRegistry::Best() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* camera : m_live) {
        // With priorities 10, 20, 20 in list order, >= lets the third replace the second.
        if (!camera->IsInsideRig() && (!best || camera->Priority >= best->Priority)) {
            best = camera;
        }
    }
    return best;
}

} // namespace engine
