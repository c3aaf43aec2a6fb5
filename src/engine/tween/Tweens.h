#pragma once

#include "engine/math/Types.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlug.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Transform;

// Where tweens are made, in the current world. Every tween plays at once on game time; chain settings on
// the returned handle. The start value is read from the target when the tween starts (after its delay),
// and a tween whose target transform is destroyed dies without writing to it again. Negative durations
// throw std::invalid_argument.
//
// Other services plug their own targets in through To with a getter and a setter, linked to the object
// that owns the value (SetLink), so it dies with it.
class Tweens {
public:
    Tweens() = delete;

    // The value's type is what the getter returns. Lambdas and function objects are kept as they are in
    // the tween's storage when they fit (std::function allocates for captures beyond 16 bytes), so the
    // frame's write calls them directly.
    template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    requires TweenableValue<T> && std::is_invocable_v<Setter&, T>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<T> end, float seconds);

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float seconds);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float seconds);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float seconds);
    static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                    float seconds);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float seconds);
    // The shortest way round.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion end, float seconds);

    static Tween LocalMove(Transform& target, Vector3 end, float seconds);
    // Only the local y; x and z are left to others.
    static Tween LocalMoveY(Transform& target, float end, float seconds);
    static Tween Scale(Transform& target, Vector3 end, float seconds);
    // To a local rotation, the shortest way round.
    static Tween LocalRotate(Transform& target, Quaternion end, float seconds);
    // By Euler angles in degrees about the transform's own axes, added to its rotation at the start; whole
    // turns count (-360 about z is one full roll).
    static Tween LocalRotateBy(Transform& target, Vector3 degrees, float seconds);

    // Out along `punch` and back, swinging past the start by `elasticity` (0..1) of each swing, `vibrato`
    // swings per second, coming to rest where it started.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float seconds, int vibrato = 10, float elasticity = 1.0f);
    // Random shakes of length `strength`, `vibrato` per second, each turning up to `randomness` degrees
    // (0..180) away from straight back, shrinking to rest when `fadeOut`. The directions come from the global
    // random generator, so a seed repeats them.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds,
                       float strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween PunchScale(Transform& target, Vector3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween ShakeScale(Transform& target, float seconds, float strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // An empty sequence; fill it before its first update.
    static Sequence NewSequence();
    // Runs the action once `seconds` of the clock have passed; kill the handle to cancel it.
    static Tween DelayedCall(float seconds, std::function<void()> action,
                             UpdateClock clock = UpdateClock::Scaled);

private:
    // A value tween's slot in the current world, its plug still to be built.
    static TweenSlot& NewTweener(float seconds);
};

template <class Getter, class Setter, class T>
requires TweenableValue<T> && std::is_invocable_v<Setter&, T>
    Tween Tweens::To(Getter getter, Setter setter, std::type_identity_t<T> end, float seconds) {
    using Access = CallableAccess<T, Getter, Setter>;
    using Plug = ValuePlug<T, Access>;
    if constexpr (sizeof(Plug) <= TweenSlot::kPlugBytes && alignof(Plug) <= TweenSlot::kPlugAlignment) {
        TweenSlot& slot = NewTweener(seconds);
        slot.EmplacePlug<Plug>(Access(std::move(getter), std::move(setter), ValueName<T>()), end);
        return Tween(slot.Id());
    } else {
        return To(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                  seconds);
    }
}

} // namespace engine
