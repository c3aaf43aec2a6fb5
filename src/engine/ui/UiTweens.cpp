/*
 * Each factory here tweens a single value of a UI widget by handing Drive a getter, a setter, the
 * end value and the duration. Drive makes the object tween and links it to the widget's game
 * object before the handle goes back to the caller. The lambdas capture nothing, so they convert
 * to plain function pointers and receive the widget as an argument.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <type_traits>

namespace engine {
namespace {

// A value of a widget through plain accessor functions: the tween holds a Ref to the widget, never
// touches it once it is gone, and needs no heap storage for its accessors.
template <class Target, class Value>
Tween Drive(Target& target, std::type_identity_t<Value (*)(const Target&)> get,
            std::type_identity_t<void (*)(Target&, Value)> set, Value end, float seconds) {
    // Target is deduced from the widget and Value from `end` alone; type_identity_t keeps the
    // accessors out of deduction, where a lambda would not match a function pointer. `end` must
    // therefore have exactly the type the getter returns: an int for a float alpha would not
    // compile.
    return TweenObject(target, get, set, end, seconds).SetLink(target.GetGameObject());
}

} // namespace

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float seconds) {
    return Drive(
        group, [](const CanvasGroup& g) { return g.Alpha; }, [](CanvasGroup& g, float a) { g.Alpha = a; },
        alpha, seconds);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float seconds) {
    return Drive(
        graphic, [](const Graphic& g) { return g.Color.a; }, [](Graphic& g, float a) { g.Color.a = a; },
        alpha, seconds);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color color, float seconds) {
    // Writes all four channels, alpha included, so a Fade running on the same graphic competes for
    // the alpha, and whichever writes last in a frame shows.
    return Drive(
        graphic, [](const Graphic& g) { return g.Color; }, [](Graphic& g, Color c) { g.Color = c; }, color,
        seconds);
}

Tween UiTweens::FillAmount(UiImage& image, float amount, float seconds) {
    return Drive(
        image, [](const UiImage& i) { return i.FillAmount(); },
        [](UiImage& i, float a) { i.SetFillAmount(a); }, amount, seconds);
}

Tween UiTweens::AnchorMin(RectTransform& rect, Vector2 anchor, float seconds) {
    // Moves this corner only; AnchorMax keeps its value, so shifting the whole anchor box takes a
    // tween of each.
    return Drive(
        rect, [](const RectTransform& r) { return r.AnchorMin; },
        [](RectTransform& r, Vector2 v) { r.AnchorMin = v; }, anchor, seconds);
}

Tween UiTweens::AnchorMax(RectTransform& rect, Vector2 anchor, float seconds) {
    return Drive(
        rect, [](const RectTransform& r) { return r.AnchorMax; },
        [](RectTransform& r, Vector2 v) { r.AnchorMax = v; }, anchor, seconds);
}

Tween UiTweens::Pivot(RectTransform& rect, Vector2 pivot, float seconds) {
    return Drive(
        rect, [](const RectTransform& r) { return r.Pivot; },
        [](RectTransform& r, Vector2 v) { r.Pivot = v; }, pivot, seconds);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 size, float seconds) {
    return Drive(
        rect, [](const RectTransform& r) { return r.SizeDelta; },
        [](RectTransform& r, Vector2 v) { r.SizeDelta = v; }, size, seconds);
}

Tween UiTweens::AnchoredPosition(RectTransform& rect, Vector2 position, float seconds) {
    return Drive(
        rect, [](const RectTransform& r) { return r.AnchoredPosition; },
        [](RectTransform& r, Vector2 v) { r.AnchoredPosition = v; }, position, seconds);
}

Tween UiTweens::LocalPosition(RectTransform& rect, Vector2 position, float seconds) {
    // Goes through the accessor pair, whereas AnchoredPosition writes its field directly.
    return Drive(
        rect, [](const RectTransform& r) { return r.LocalPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetLocalPosition(v); }, position, seconds);
}

} // namespace engine
