#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"

#include <functional>

namespace game {

struct PowerupConfig;

// A pickup's report to the patch it stands on: its world position, and true when it was collected or
// false when it expired.
using PickupConsumed = std::function<void(engine::Vector3 position, bool collected)>;

// The root component of every pickup template. The patch that places a pickup hands it its record
// and the report to make when the pickup goes.
class BasePickupController : public engine::Component {
public:
    virtual void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) = 0;
};

} // namespace game
