/*
 * Measures a frame in which a finger drags a long scrolling list. A canvas with a masked viewport
 * and a column of buttons is built, one touch is pressed inside it, and each measured frame then
 * queues a burst of moves before ticking the world. Layout passes and allocations are both taken
 * as differences across the timed loop, so that building the list is not counted.
 */
#include "support/AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMovesPerFrame = 20; // a finger on a fast touch screen reports several moves a frame

RectTransform& Place(engine::World& world, const std::string& name, GameObject& parent, Vector2 min,
                     Vector2 size) {
    GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot on one corner, AnchoredPosition is that corner's offset from
    // the parent's and SizeDelta is the plain size. The viewport at (100, 60) sized 400 x 600
    // therefore ends at (500, 660).
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 0.0f};
    rect.AnchoredPosition = min;
    rect.SizeDelta = size;
    return rect;
}

// A shop-like list: a 400 x 600 masked viewport scrolling a column of `items` 80-unit buttons.
void BuildList(engine::World& world, int items) {
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<engine::Canvas>().ScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    RectTransform& view = Place(world, "View", root, {100, 60}, {400, 600});
    view.GetGameObject().AddComponent<engine::UiImage>();
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    RectTransform& content = Place(world, "Content", view.GetGameObject(), {0, 0}, {400, 0});
    // Replaces the (0, 0) corner set by Place, so the column's edge at y = 1 stays in place when
    // its height changes. The height starts at 0 and is left to the layout group, which fits it to
    // the items: 1000 of them need at least 80000 units.
    content.AnchorMin = content.AnchorMax = content.Pivot = {0.0f, 1.0f};
    content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>().FitContent = true;
    scroll.Content = &content;
    scroll.Movement = engine::ScrollMovement::Elastic;
    for (int i = 0; i < items; ++i) {
        GameObject& item =
            Place(world, "Item" + std::to_string(i), content.GetGameObject(), {0, 0}, {400, 80})
                .GetGameObject();
        item.AddComponent<engine::UiImage>();
        item.AddComponent<engine::Button>();
    }
}

// A finger dragging the list up and down, many moves a frame: the cost of the pointer path and the
// layout it needs, which must not grow with every event.
void BM_FrameDraggingALongList(benchmark::State& state) {
    engine::World world;
    world.Service<engine::Renderer>().SetSurfaceSize(1280, 720);
    BuildList(world, static_cast<int>(state.range(0)));
    auto& input = world.Service<engine::InputSystem>();
    auto& ui = world.Service<engine::UiSystem>();
    // (300, 360) is the centre of the viewport. No release is queued, and the moves below use the
    // same touch id 1, so the whole run is one drag. The warm-up ticks take in the press before
    // timing starts.
    input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchDown, 1, {300, 360}));
    for (int warm = 0; warm < 10; ++warm) {
        world.Tick(kFrame);
    }
    const std::uint64_t allocations = bench::AllocationCount();
    const std::uint64_t layouts = ui.CollectCount();
    std::uint64_t frame = 0;
    for (auto _ : state) {
        // The start of the burst climbs 4 units a frame from 280 to 436, then drops back to 280 on
        // every 40th frame, staying inside the viewport's 60 to 660. The 20 moves add 0 to 3.8, so
        // frame 0 ends at 283.8 and frame 1 carries on at 284 in the same 0.2 steps.
        const float base = 360.0f + static_cast<float>(frame++ % 40) * 4.0f - 80.0f;
        for (int move = 0; move < kMovesPerFrame; ++move) {
            input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchMove, 1,
                                                  {300.0f, base + static_cast<float>(move) * 0.2f}));
        }
        world.Tick(kFrame);
    }
    const auto frames = static_cast<double>(state.iterations());
    // A layout pass for every move would show here as 20 or more, since each frame queues 20
    // moves.
    state.counters["layouts_per_frame"] = static_cast<double>(ui.CollectCount() - layouts) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocations) / frames;
    state.counters["items"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_FrameDraggingALongList)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
