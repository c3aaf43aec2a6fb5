#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <functional>

namespace engine {
class OffscreenIndicator;
}

namespace game {

struct PowerupConfig;

// A pickup's report to the patch it stands on: its world position, and true when it was collected or
// false when it expired.
using PickupConsumed = std::function<void(engine::Vector3 position, bool collected)>;

// The root component of every pickup template. The patch that places a pickup hands it its record
// and the report to make when the pickup goes.
class BasePickupController : public engine::Component {
public:
    // Points at the pickup from the screen's edge while it is out of view (part of the template).
    engine::Ref<engine::OffscreenIndicator> m_indicator;

    void Describe(engine::FieldVisitor& v) override;
    virtual void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) = 0;

protected:
    // The indicator shows the record's icon in its colour.
    void DressIndicator(const PowerupConfig& config);
};

} // namespace game
