#pragma once

namespace game {

// What the world asks of anything that drives on the ground.
class GroundVehicle {
public:
    virtual ~GroundVehicle() = default;

    virtual bool IsGrounded() = 0;
    virtual bool IsDrifting() = 0;
};

} // namespace game
