/*
 * Lays out the canvases, flattens their graphics into one ordered list of elements, and uses that
 * list both for drawing and for finding what a pointer hits. Collect is the hub: it runs
 * UpdateLayout, sorts the canvases that start a batch, and walks each one depth first, handing
 * alpha, clip, mask and placement down the tree. BuildDrawList reads the list forwards and Raycast
 * backwards, so what is drawn last is hit first. An element refers to its mask by index into
 * m_masks, so the two lists are cleared and refilled together.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AdaptiveLayout.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine {
namespace {

// Component lookups that allocate nothing: the layout and draw passes run every frame.
template <class T> T* EnabledComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->Enabled()) {
            return typed;
        }
    }
    return nullptr;
}

template <class T, class Visit> void ForEachEnabled(const GameObject& object, Visit visit) {
    for (const auto& component : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->Enabled()) {
            visit(*typed);
        }
    }
}

// Folds the object's enabled groups into the inherited values. An inherited alpha of 0.5 and a
// group at 0.5 give 0.25, while a group with IgnoreParentGroups puts its own 0.5 in place of the
// product. Once blocking is off, only such a group can turn it on again.
void ApplyGroups(const GameObject& object, float& alpha, bool& blocks) {
    ForEachEnabled<CanvasGroup>(object, [&](const CanvasGroup& group) {
        alpha = group.IgnoreParentGroups ? group.Alpha : alpha * group.Alpha;
        blocks = group.IgnoreParentGroups ? group.BlocksRaycasts : blocks && group.BlocksRaycasts;
    });
}

// The graphic's own fault boundary; its name is only worked out when it fails.
void Populate(const UiElement& element, UiMesh& mesh) {
    // Catching here, per graphic, lets the ones after a failed graphic still be drawn.
    try {
        element.Source->Populate(mesh);
    } catch (const std::exception& e) {
        Log::Error("{} failed: {}", element.Source->DebugName(), e.what());
    }
}

} // namespace

UiSystem::UiSystem(World& world) : m_world(world), m_pointer(*this) {
    // Both must exist first, so input is applied before it is read and the 3D views draw before the UI.
    world.Service<InputSystem>();
    world.Service<Renderer>();
    world.AddFrameHandler(FramePhase::Input, {this, &UiSystem::FeedPointers});
    world.AddFrameHandler(FramePhase::Render, {this, &UiSystem::Render});
}

UiSystem::~UiSystem() {
    // These must be the same object and method pairs the constructor added; a handler left behind
    // would call into a destroyed system.
    m_world.RemoveFrameHandler(FramePhase::Input, {this, &UiSystem::FeedPointers});
    m_world.RemoveFrameHandler(FramePhase::Render, {this, &UiSystem::Render});
}

void UiSystem::Track(Canvas& canvas) {
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) {
        m_canvases.push_back(&canvas);
    }
}

void UiSystem::Untrack(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
}

Vector2 UiSystem::ScreenSize() const {
    const Renderer& renderer = m_world.Service<Renderer>();
    return {static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())};
}

RectTransform& UiSystem::CanvasRect(Canvas& canvas) {
    GameObject& object = canvas.GetGameObject();
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

void UiSystem::UpdateLayout() {
    const Vector2 screen = ScreenSize();
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas& canvas = *m_canvases[i];
        if (!canvas.IsRoot()) {
            continue; // placed inside its parent canvas
        }
        const float scale = canvas.ScaleFor(screen);
        RectTransform& rect = CanvasRect(canvas);
        rect.PlaceAsScreen(screen, scale);
        LayoutChildren(canvas.GetGameObject(), rect.Placement(), scale);
    }
}

// Appends the parent's active child rects to m_arranged, which nested calls share as a stack, and
// returns where this call's slice begins. The caller has to cut the slice off again with
// resize(first), or the next one up would see rects that are not its own. Keeping the vector
// avoids allocating a new one each frame.
size_t UiSystem::GatherArranged(const GameObject& parent) {
    const size_t first = m_arranged.size();
    for (Transform* child : parent.GetTransform().Children()) {
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>();
            rect && child->GetGameObject().ActiveSelf()) {
            m_arranged.push_back(rect);
        }
    }
    return first;
}

void UiSystem::FitSafeArea(RectTransform& rect, float canvasScale) const {
    const Vector2 lowInsets = Vector2(m_safeInsets.x, m_safeInsets.y) / canvasScale;
    const Vector2 highInsets = Vector2(m_safeInsets.z, m_safeInsets.w) / canvasScale;
    rect.AnchorMin = Vector2(0.0f);
    rect.AnchorMax = Vector2(1.0f);
    rect.SizeDelta = -(lowInsets + highInsets);
    rect.AnchoredPosition = lowInsets * (1.0f - rect.Pivot) - highInsets * rect.Pivot;
}

// Places one rect inside its parent. The safe area, the adaptive layout and the aspect fitter get
// their turn at the rect before Place, in that order, so a later one works on what an earlier one
// left.
void UiSystem::PlaceNode(RectTransform& rect, const UiPlacement& parent, float canvasScale) {
    GameObject& object = rect.GetGameObject();
    if (EnabledComponent<SafeArea>(object)) {
        FitSafeArea(rect, canvasScale);
    }
    Vector2 maxSize{0.0f};
    if (auto* adaptive = EnabledComponent<AdaptiveLayout>(object)) {
        adaptive->Adapt(rect, ScreenSize());
        maxSize = adaptive->MaxSize;
    }
    if (const auto* fitter = EnabledComponent<AspectRatioFitter>(object)) {
        fitter->Fit(rect, parent.Rect);
    }
    rect.Place(parent.Rect, parent.ToScreen, canvasScale, maxSize);
    LayoutGroup* group = EnabledComponent<LayoutGroup>(object);
    if (!group || !group->FitContent) {
        return;
    }
    // Content is measured against the rect as just placed, which is why fitting needs one Place
    // before it and another after.
    const size_t first = GatherArranged(object);
    const int axis = group->FlowAxis();
    const Vector2 content = group->ContentSize(rect.Rect(), std::span(m_arranged).subspan(first));
    m_arranged.resize(first);
    // Adding the difference works for stretched anchors too, where SizeDelta is not the size
    // itself. A placed height of 100 with content of 160 raises SizeDelta.y by 60.
    rect.SizeDelta[axis] += content[axis] - rect.Rect().Size[axis];
    rect.Place(parent.Rect, parent.ToScreen, canvasScale, maxSize);
}

void UiSystem::LayoutChildren(GameObject& parent, const UiPlacement& placement, float canvasScale) {
    const auto& children = parent.GetTransform().Children();
    // Arranging comes before the loop, because PlaceNode then places the same child rects the
    // group has worked on.
    if (LayoutGroup* group = EnabledComponent<LayoutGroup>(parent)) {
        const size_t first = GatherArranged(parent);
        group->Arrange(placement.Rect, std::span(m_arranged).subspan(first));
        m_arranged.resize(first);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->GetGameObject();
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        if (auto* rect = child.GetComponent<RectTransform>()) {
            PlaceNode(*rect, placement, canvasScale);
            LayoutChildren(child, rect->Placement(), canvasScale);
        } else {
            // A child without a RectTransform takes no part in layout: what is below it is placed
            // against the nearest rect above.
            LayoutChildren(child, placement, canvasScale);
        }
    }
}

// A mask narrows where the object's descendants draw and catch touches.
void UiSystem::ApplyMask(const GameObject& object, VisitState& state) {
    if (EnabledComponent<RectMask>(object) && state.Placement) {
        // The clip is an upright rectangle in screen pixels, so a rotated mask clips by the box
        // around its corners.
        const UiRect bounds = state.Placement->ScreenBounds();
        state.Clip = state.Clipped ? state.Clip.Intersect(bounds) : bounds;
        state.Clipped = true;
    }
    if (const auto* sprite = EnabledComponent<SpriteMask>(object); sprite && state.Placement) {
        UiSpriteMask mask;
        // The new mask takes the place of an inherited index for everything below. When Resolve
        // returns false, the inherited one stays in force.
        if (sprite->Resolve(*state.Placement, mask)) {
            state.Mask = static_cast<int>(m_masks.size());
            m_masks.push_back(mask);
        }
    }
}

// Groups multiply from the top down (so one that ignores its parents resets what is above it), and
// masks clip from the top down: the state a nested canvas starts from.
void UiSystem::ApplyAncestors(const Transform* at, VisitState& state) {
    if (!at) {
        return;
    }
    // Going up before doing this object's own work applies the root first and the nearest ancestor
    // last.
    ApplyAncestors(at->Parent(), state);
    const GameObject& object = at->GetGameObject();
    ApplyGroups(object, state.Alpha, state.BlocksRaycasts);
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        state.Placement = &rect->Placement();
    }
    ApplyMask(object, state);
}

// Records the object's graphics and then those of its descendants, so children draw over their
// parent. The state is a copy: what this object changes reaches its descendants but not its
// siblings.
void UiSystem::Visit(GameObject& object, VisitState state, const Canvas& batch) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A nested canvas without OverrideSorting does not stop the walk, and its graphics take the
    // sorting order of the enclosing batch.
    if (const auto* nested = object.GetComponent<Canvas>();
        nested && nested != &batch && nested->IsActiveAndEnabled() && nested->OverrideSorting) {
        return; // drawn in its own batch
    }
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        state.Placement = &rect->Placement();
    }
    ApplyGroups(object, state.Alpha, state.BlocksRaycasts);
    if (state.Placement) {
        ForEachEnabled<Graphic>(object, [&](Graphic& graphic) {
            m_elements.push_back({&graphic, state.Placement, state.Alpha, state.BlocksRaycasts, state.Clipped,
                                  state.Clip, batch.SortingOrder, state.Mask});
        });
    }
    // Applied after the object's own graphics are recorded, so a mask narrows its descendants but
    // not the graphic beside it on the same object. Groups, applied above, do affect that graphic.
    ApplyMask(object, state);
    for (Transform* child : object.GetTransform().Children()) {
        Visit(child->GetGameObject(), state, batch);
    }
}

const std::vector<UiElement>& UiSystem::Collect() {
    ++m_collects;
    m_elementsStale = false;
    UpdateLayout();
    m_batches.clear();
    for (Canvas* canvas : m_canvases) {
        if (canvas->StartsBatch()) {
            m_batches.push_back(canvas);
        }
    }
    // A lower SortingOrder draws first and so lies underneath. Equal orders go by the object's
    // serial, which keeps the result from depending on the order in which canvases were tracked.
    std::stable_sort(m_batches.begin(), m_batches.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder != b->SortingOrder) {
            return a->SortingOrder < b->SortingOrder;
        }
        return a->GetGameObject().Serial() < b->GetGameObject().Serial();
    });
    m_elements.clear();
    m_masks.clear();
    for (Canvas* canvas : m_batches) {
        VisitState state;
        // A nested batch is entered at its own canvas, not through its parents, so the alpha,
        // clips and masks above it have to be gathered separately.
        if (!canvas->IsRoot()) {
            ApplyAncestors(canvas->GetTransform().Parent(), state);
        }
        Visit(canvas->GetGameObject(), state, *canvas);
    }
    return m_elements;
}

const UiDrawList& UiSystem::BuildDrawList() {
    Collect();
    m_drawList.Clear();
    const Vector2 screen = ScreenSize();
    m_drawList.Width = static_cast<int>(screen.x);
    m_drawList.Height = static_cast<int>(screen.y);
    // Elements carry indices into m_masks, so the draw list needs the same masks in the same
    // order.
    m_drawList.Masks = m_masks;
    UiMesh mesh(m_drawList);
    for (const UiElement& element : m_elements) {
        // Skipped for drawing only: the element stays in m_elements, so a fully clear graphic can
        // still catch touches.
        if (element.Alpha <= 0.0f) {
            continue;
        }
        mesh.BeginGraphic(*element.Source, *element.Placement, element.Alpha,
                          element.Clipped ? &element.Clip : nullptr, element.SortingOrder, element.Mask);
        Populate(element, mesh);
    }
    return m_drawList;
}

GameObject* UiSystem::Raycast(Vector2 screen) {
    // Outside FeedPointers the world may have changed since the last collection, so each call
    // collects anew. During a feed one collection serves several events until it is marked stale.
    if (!m_feeding || m_elementsStale) {
        Collect();
    }
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        const UiElement& element = *it;
        // A touch passes on to what lies below if the graphic does not take it, the clip excludes
        // the point, or the sprite mask covers less than half there.
        if (!element.BlocksRaycasts || !element.Source->RaycastTarget ||
            (element.Clipped && !element.Clip.Contains(screen)) ||
            (element.Mask >= 0 && m_masks[static_cast<size_t>(element.Mask)].CoverageAt(screen) < 0.5f)) {
            continue;
        }
        // The order matters: ContainsScreenPoint turns away a placement folded flat before
        // ScreenToLocal has to invert its matrix.
        if (element.Placement->ContainsScreenPoint(screen) &&
            element.Source->HitTest(element.Placement->ScreenToLocal(screen), element.Placement->Rect)) {
            return &element.Source->GetGameObject();
        }
    }
    return nullptr;
}

void UiSystem::Render() {
    BuildDrawList();
    // The draw list is built even when no pass is set, so graphics are populated either way.
    if (m_pass) {
        World::Guard("UI pass", [&] { m_pass->Draw(m_drawList); });
    }
}

// A move followed at once by another move of the same pointer adds nothing the later one does not
// carry (positions are absolute, a drag's delta runs from the last delivered position), and each
// delivered move may cost a layout: a finger on a fast screen reports many moves a frame.
bool UiSystem::IsOvertaken(const std::vector<PointerEvent>& events, size_t index) {
    // With moves A and B of one finger followed by its Ended, A is dropped and B is delivered.
    // Only the very next event is compared, so moves of two fingers that alternate all go through.
    const PointerEvent& event = events[index];
    return event.Phase == PointerPhase::Moved && index + 1 < events.size() &&
           events[index + 1].Phase == PointerPhase::Moved && events[index + 1].PointerId == event.PointerId;
}

void UiSystem::FeedPointers() {
    const InputSystem& input = m_world.Service<InputSystem>();
    m_feeding = true;
    m_elementsStale = true; // the frame went on since the last layout
    // Resetting the flag in a destructor covers an exception too; left set, it would let later
    // Raycast calls answer from old elements.
    struct EndFeed {
        bool& Feeding;
        ~EndFeed() { Feeding = false; }
    } endFeed{m_feeding};
    const std::vector<PointerEvent>& pointers = input.PointerEvents();
    for (size_t i = 0; i < pointers.size(); ++i) {
        if (!IsOvertaken(pointers, i)) {
            m_pointer.Handle(pointers[i]);
        }
    }
    const auto& events = input.FrameEvents();
    // Hover runs at most once a frame, however many mouse moves the frame carried.
    if (std::any_of(events.begin(), events.end(),
                    [](const InputEvent& event) { return event.Type == InputEventType::MouseMove; })) {
        m_pointer.Hover(input.MousePosition());
    }
    if (input.MouseScrollDelta() != Vector2(0.0f)) {
        m_pointer.Scroll(input.MousePosition(), input.MouseScrollDelta());
    }
    // Navigation comes after the pointers, so it sees the UI as their handlers left it.
    World::Guard("menu navigation", [&] { m_navigator.Feed(input); });
}

} // namespace engine
