#pragma once

#include "engine/core/World.h"

#include <vector>

namespace engine {

class VirtualCameraBase;

// The live virtual cameras of a world, in the order they were enabled.
class VirtualCameraRegistry : public WorldService {
public:
    explicit VirtualCameraRegistry(World&) {}

    void Add(VirtualCameraBase& camera);
    void Remove(VirtualCameraBase& camera);
    const std::vector<VirtualCameraBase*>& Live() const { return m_live; }
    // The highest-priority live camera outside any rig, the newest of equals; nullptr when none.
    VirtualCameraBase* Best() const;

private:
    std::vector<VirtualCameraBase*> m_live; // removed when disabled, so never dangling
};

} // namespace engine
