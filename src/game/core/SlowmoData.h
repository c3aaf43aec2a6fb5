#pragma once

#include <functional>
#include <utility>

namespace engine {
class Transform;
}

namespace game {

// A request for a slow-motion sequence.
struct SlowmoData {
    float Duration = 0.0f; // seconds of real time for each half of the sequence
    float Speed = 0.0f;
    engine::Transform* Target = nullptr;
    std::function<void()> OnStart; // may be empty
    std::function<void()> OnEnd;   // may be empty

    SlowmoData() = default;
    SlowmoData(float duration, float speed, engine::Transform* target, std::function<void()> onStart,
               std::function<void()> onEnd)
        : Duration(duration), Speed(speed), Target(target), OnStart(std::move(onStart)),
          OnEnd(std::move(onEnd)) {}
};

} // namespace game
