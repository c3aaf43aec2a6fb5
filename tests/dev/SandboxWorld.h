#pragma once

#include "game/core/GameTestWorld.h"

#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}

// A headless world set up as `heatrun --scene <Name> [--hud] --headless` sets one up: every type the
// development scenes use, the shipped assets, the same seed, and nothing loaded or pooled yet.
class SandboxWorld : public GameTestWorld {
protected:
    SandboxWorld();
    ~SandboxWorld() override;

    // A fresh world loading `scene`, over the development HUD when asked.
    void Open(const std::string& scene, bool hud = false);
    // The player's car, or null while none is placed.
    engine::Transform* Player() const;
    // Presses and releases `key` on the next frame, then lets `frames` frames pass.
    void Tap(engine::Key key, int frames = 2);
    void Press(engine::Key key);
    void Release(engine::Key key);

    std::unique_ptr<engine::ScriptedInput> Keys;
};

// Names the cases of a test run with the HUD (true) and without it.
std::string WithOrWithoutHud(const ::testing::TestParamInfo<bool>& withHud);
