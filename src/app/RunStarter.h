#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Routine.h"

#include <string>

namespace app {

// A program started straight in the game scene (a development start, skipping the menus) starts a run
// at once, the way the levels view's play button does: the current level is loaded with the selected
// vehicle, and once both are in place the game starts. `Level` (a level's key or the last part of it,
// such as "Canyon") is selected first, in the stored progress, as a pick in the levels view would be (a
// locked level is selected all the same: this is a development start).
class RunStarter : public engine::Component {
public:
    std::string Level;

    std::string_view TypeName() const override { return "RunStarter"; }
    void Start() override;

private:
    engine::Routine StartRun();
};

} // namespace app
