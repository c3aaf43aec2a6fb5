#pragma once

#include "engine/core/World.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPlacement.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Transform;

// Where the frame's UI draw list goes: the OpenGL pass in a window; headless runs keep the list only.
class UiPass {
public:
    virtual ~UiPass() = default;
    virtual void Draw(const UiDrawList& list) = 0;
};

// A graphic as the canvases will draw it this frame.
struct UiElement {
    Graphic* Source = nullptr;
    const UiPlacement* Placement = nullptr;
    float Alpha = 1.0f; // the canvas groups' product
    bool BlocksRaycasts = true;
    bool Clipped = false;
    UiRect Clip; // screen pixels
    int SortingOrder = 0;
    int Mask = -1; // index into the collected sprite masks
};

// The world's UI: lays out the canvases for the screen, builds the draw list at the render phase
// (after the 3D views, before screen capture) and feeds pointer input through the hit test.
class UiSystem : public WorldService {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void Track(Canvas& canvas);
    void Untrack(Canvas& canvas);

    // The renderer's surface in pixels.
    Vector2 ScreenSize() const;

    // Places every widget of every active canvas for the current screen. The render phase and the
    // pointer path call it; call it to read rectangles of widgets changed since.
    void UpdateLayout();
    // A fresh layout, then every drawn graphic in draw order (back to front).
    const std::vector<UiElement>& Collect();
    // The frame's draw list from a fresh layout; the render phase builds it and hands it to the pass.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return m_drawList; }

    // The topmost raycast target at a screen point, by canvas sorting order, then hierarchy order,
    // inside its masks and under groups that block raycasts; nullptr when there is none. While the
    // input phase feeds the frame's pointer events, one layout serves them all until a handler runs.
    GameObject* Raycast(Vector2 screen);
    // A handler ran and may have changed the UI: the next hit test lays it out again.
    void Invalidate() { m_elementsStale = true; }
    // Layout-and-collect passes so far, for tests and benchmarks.
    std::uint64_t CollectCount() const { return m_collects; }

    PointerDispatcher& Pointer() { return m_pointer; }
    MenuNavigator& Navigator() { return m_navigator; }
    const MenuNavigator& Navigator() const { return m_navigator; }

    // The screen's density: pixels per density-independent unit (its dots per inch over 160). The
    // window sets it from the display; 1 until then.
    void SetPixelsPerDp(float pixels) { m_pixelsPerDp = pixels > 0.0f ? pixels : 1.0f; }
    float PixelsPerDp() const { return m_pixelsPerDp; }

    // Screen pixels at each edge that SafeArea widgets keep clear of: left, bottom, right, top.
    void SetSafeAreaInsets(Vector4 insets) { m_safeInsets = insets; }
    Vector4 SafeAreaInsets() const { return m_safeInsets; }

    void SetPass(std::unique_ptr<UiPass> pass) { m_pass = std::move(pass); }
    UiPass* Pass() const { return m_pass.get(); }

private:
    struct VisitState {
        float Alpha = 1.0f;
        bool BlocksRaycasts = true;
        bool Clipped = false;
        UiRect Clip;
        const UiPlacement* Placement = nullptr;
        int Mask = -1;
    };

    void Render();
    void FeedPointers();
    static bool IsOvertaken(const std::vector<PointerEvent>& events, size_t index);
    void LayoutChildren(GameObject& parent, const UiPlacement& placement, float canvasScale);
    // Appends the children a layout group arranges (active, with a rectangle) to m_arranged; returns
    // where they start. The caller shrinks the list back when done.
    size_t GatherArranged(const GameObject& parent);
    void PlaceNode(RectTransform& rect, const UiPlacement& parent, float canvasScale);
    void FitSafeArea(RectTransform& rect, float canvasScale) const;
    RectTransform& CanvasRect(Canvas& canvas);
    void ApplyMask(const GameObject& object, VisitState& state);
    void ApplyAncestors(const Transform* at, VisitState& state);
    void Visit(GameObject& object, VisitState state, const Canvas& batch);

    World& m_world;
    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_batches;         // scratch: canvases that draw with their own order
    std::vector<RectTransform*> m_arranged; // scratch for layout groups
    std::vector<UiElement> m_elements;
    std::vector<UiSpriteMask> m_masks;
    UiDrawList m_drawList;
    PointerDispatcher m_pointer;
    MenuNavigator m_navigator;
    std::unique_ptr<UiPass> m_pass;
    Vector4 m_safeInsets{0.0f};
    bool m_feeding = false; // inside the input phase's pointer feed
    bool m_elementsStale = true;
    std::uint64_t m_collects = 0;
    float m_pixelsPerDp = 1.0f;
};

} // namespace engine
