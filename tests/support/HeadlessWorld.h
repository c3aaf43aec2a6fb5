#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "support/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>

// Boots a world with no window, no sound and no disk (preferences in memory), on the scripted ad
// network, and advances it in fixed 1/60 s frames.
class HeadlessWorld : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

protected:
    HeadlessWorld();
    ~HeadlessWorld() override;

    void Frames(int count);
    // At least `seconds` of real time, in whole frames.
    void Seconds(double seconds);

    engine::GameObject& Create(const std::string& name = "Object", engine::GameObject* parent = nullptr);

    engine::LogCapture Logged;
    engine::MemoryPreferenceStore Preferences; // installed as the current store while the test runs
    ScriptedAdNetwork Ads;                     // installed as the current ad network while the test runs
    std::unique_ptr<engine::World> TheWorld;
};
