/*
 * Sets up and tears down the world that headless tests run in, and moves it on by whole fixed
 * frames. The sound backend is chosen during static initialisation, before any test body runs.
 */
#include "support/HeadlessWorld.h"

#include <cmath>
#include <cstdlib>

namespace {
// Tests make no sound: OpenAL's null backend, unless a test chose a backend itself.
const bool g_silent = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
} // namespace

HeadlessWorld::HeadlessWorld() : TheWorld(std::make_unique<engine::World>()) {
    engine::Log::SetConsoleEnabled(false);
    engine::PreferenceStore::SetCurrent(&Preferences);
    engine::AdNetwork::SetCurrent(&Ads);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes while its preferences and ads are still installed, since its objects may use
    // them until then.
    TheWorld.reset();
    engine::AdNetwork::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

void HeadlessWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        TheWorld->Tick(kFrame);
    }
}

void HeadlessWorld::Seconds(double seconds) {
    // Rounds up: 0.5 s gives 30 frames and 0.51 s gives 31. The small subtraction keeps rounding
    // noise just above a whole number from adding a frame.
    Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

engine::GameObject& HeadlessWorld::Create(const std::string& name, engine::GameObject* parent) {
    return TheWorld->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
}
