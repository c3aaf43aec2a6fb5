/*
 * Makes tweens in the current TweenManager: a factory takes a slot, gives it the plug that reads
 * and writes the target, and returns a handle holding the slot's id. Single-value tweens go
 * through NewTween, while punches and shakes go through NewPathTween, which fills a waypoint list
 * before building its plug. In both routes the accessor is built before a slot is taken, so one
 * that throws leaves nothing in the pool. DelayedCall uses a slot without a plug, as a plain
 * timer.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/OffsetPath.h"
#include "engine/tween/TransformPlugs.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

template <class T>
FunctionAccess<T> MakeAccess(std::function<T()> getter, std::function<void(T)> setter, const char* what) {
    // Has to come before the moves below: a moved-from std::function is in an unspecified state,
    // so testing it afterwards would tell nothing.
    RequireAccessors(getter && setter);
    return FunctionAccess<T>(std::move(getter), std::move(setter), what);
}

template <class Plug, class... Args> Tween NewTween(float seconds, Args&&... args) {
    TweenSlot& slot = TweenManager::Current().Create(SlotKind::Tweener, seconds);
    slot.EmplacePlug<Plug>(std::forward<Args>(args)...);
    // The handle gets the id, not the reference, because slots are reused and the generation in
    // the id tells this tween from a later one in the same place.
    return Tween(slot.Id());
}

template <class T>
Tween NewValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds) {
    // A statement of its own, so a missing getter or setter is found before NewTween takes a slot.
    FunctionAccess<T> access = MakeAccess(std::move(getter), std::move(setter), ValueName<T>());
    return NewTween<ValuePlug<T, FunctionAccess<T>>>(seconds, std::move(access), end);
}

// The path's motion is in its waypoints, so time runs through them evenly unless the caller eases it.
template <class Access, class Build> Tween NewPathTween(Access access, float seconds, Build&& build) {
    TweenManager& manager = TweenManager::Current();
    TweenSlot& slot = manager.Create(SlotKind::Tweener, seconds);
    // Comes before build, which writes its waypoints into slot.Path.
    manager.Pool().LendPath(slot);
    try {
        build(slot.Path);
    } catch (...) {
        // The slot is already taken but the caller will never get a handle to it, so it is given
        // up here before the exception goes on.
        manager.Kill(slot, false);
        throw;
    }
    // Set after Create, so it replaces the slot's initial ease; a caller's own choice comes later,
    // through the returned handle.
    slot.EaseType = Ease::Linear;
    // The plug comes after build because it is constructed from the finished path.
    slot.EmplacePlug<OffsetPathPlug<Access>>(std::move(access), slot.Path);
    return Tween(slot.Id());
}

} // namespace

// The header's template To also ends here when its plug is too big or too strictly aligned for a
// slot. It passes exact std::function types, and a non-template overload wins an equal match, so
// it does not call itself again.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                 float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                 float seconds) {
    return NewValueTween(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::LocalMove(Transform& target, Vector3 end, float seconds) {
    return NewTween<ValuePlug<Vector3, TransformVectorAccess>>(
        seconds, TransformVectorAccess(target, TransformChannel::LocalPosition), end);
}

// The plug's value type is float, not Vector3, which is how the tween leaves x and z alone.
Tween Tweens::LocalMoveY(Transform& target, float end, float seconds) {
    return NewTween<ValuePlug<float, TransformHeightAccess>>(seconds, TransformHeightAccess(target), end);
}

Tween Tweens::Scale(Transform& target, Vector3 end, float seconds) {
    return NewTween<ValuePlug<Vector3, TransformVectorAccess>>(
        seconds, TransformVectorAccess(target, TransformChannel::LocalScale), end);
}

Tween Tweens::LocalRotate(Transform& target, Quaternion end, float seconds) {
    return NewTween<ValuePlug<Quaternion, TransformRotationAccess>>(seconds, TransformRotationAccess(target),
                                                                    end);
}

// Takes angles instead of an end quaternion because a quaternion cannot hold whole turns: -360
// degrees about z is the same orientation as no turn.
Tween Tweens::LocalRotateBy(Transform& target, Vector3 degrees, float seconds) {
    return NewTween<RotateByPlug>(seconds, target, degrees);
}

// The lambda may capture the parameters by reference because NewPathTween runs it before returning
// and does not keep it. `seconds` is used twice, as the tween's duration and to lay out the path,
// and the two must agree.
Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                    float seconds, int vibrato, float elasticity) {
    return NewPathTween(
        MakeAccess(std::move(getter), std::move(setter), ValueName<Vector3>()), seconds,
        [&](std::vector<Vector3>& path) { BuildPunchPath(path, punch, seconds, vibrato, elasticity); });
}

// BuildShakePath takes `seconds` before `strength`, while BuildPunchPath takes it after the punch;
// both are floats here, so a swap would compile.
Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds,
                    float strength, int vibrato, float randomness, bool fadeOut) {
    return NewPathTween(MakeAccess(std::move(getter), std::move(setter), ValueName<Vector3>()), seconds,
                        [&](std::vector<Vector3>& path) {
                            BuildShakePath(path, seconds, strength, vibrato, randomness, fadeOut);
                        });
}

Tween Tweens::PunchScale(Transform& target, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return NewPathTween(
        TransformVectorAccess(target, TransformChannel::LocalScale), seconds,
        [&](std::vector<Vector3>& path) { BuildPunchPath(path, punch, seconds, vibrato, elasticity); });
}

Tween Tweens::ShakeScale(Transform& target, float seconds, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return NewPathTween(TransformVectorAccess(target, TransformChannel::LocalScale), seconds,
                        [&](std::vector<Vector3>& path) {
                            BuildShakePath(path, seconds, strength, vibrato, randomness, fadeOut);
                        });
}

// Kept out of the header so that the template To can take a slot without including TweenManager.h.
// The caller must emplace the plug itself.
TweenSlot& Tweens::NewTweener(float seconds) {
    return TweenManager::Current().Create(SlotKind::Tweener, seconds);
}

Sequence Tweens::NewSequence() {
    return Sequence(TweenManager::Current().Create(SlotKind::Sequence, 0.0f).Id());
}

// No plug is emplaced, so the slot only runs out its time and then completes. With
// UpdateClock::Real, a delay of 2 still ends after two real seconds while the time scale is 0.
Tween Tweens::DelayedCall(float seconds, std::function<void()> action, UpdateClock clock) {
    TweenSlot& slot = TweenManager::Current().Create(SlotKind::Tweener, seconds);
    slot.Clock = clock;
    slot.OnComplete = std::move(action);
    return Tween(slot.Id());
}

} // namespace engine
