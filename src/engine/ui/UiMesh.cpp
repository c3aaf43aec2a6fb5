/*
 * Collects the triangles of UI graphics into a draw list and drops those that cannot be seen.
 * BeginGraphic sets the placement, alpha, clip and mask that apply to what follows, so it must
 * come before the Add calls. Local shapes are converted to screen pixels, and both kinds end in
 * AddScreenTriangle, which tests visibility and appends to the current command. A new command is
 * opened lazily, when the first visible triangle follows a change of graphic, texture or material.
 */
#include "engine/ui/UiMesh.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {
namespace {

// Rasterisers snap corners to a fraction of a pixel and round scissor boxes outwards: a pixel of
// margin keeps every triangle that might touch a pixel.
constexpr float kMargin = 1.0f;

UiRect Grown(const UiRect& rect, float by) {
    return {rect.Min - by, rect.Size + 2.0f * by};
}

bool Overlaps(const UiRect& a, const UiRect& b) {
    // Touching edges count as overlap, which errs towards keeping a triangle.
    return a.Min.x <= b.Max().x && b.Min.x <= a.Max().x && a.Min.y <= b.Max().y && b.Min.y <= a.Max().y;
}

// No area, whatever the snapping: two corners at one point, or all three on one row or column.
bool Flat(const Vector2 (&p)[3]) {
    return p[0] == p[1] || p[1] == p[2] || p[0] == p[2] || (p[0].x == p[1].x && p[1].x == p[2].x) ||
           (p[0].y == p[1].y && p[1].y == p[2].y);
}

} // namespace

void UiMesh::BeginGraphic(const Graphic& source, const UiPlacement& placement, float alpha,
                          const UiRect* clip, int sortingOrder, int mask) {
    // Source and placement are kept as pointers, not copies, so the placement must stay alive
    // while shapes are being added.
    m_source = &source;
    m_placement = &placement;
    m_alpha = alpha;
    m_clipped = clip != nullptr;
    // Unclipped graphics share one default rectangle, so comparing the clips of two such commands
    // finds them equal.
    m_clip = clip ? *clip : UiRect{};
    m_visible = VisibleArea(clip, mask);
    m_sortingOrder = sortingOrder;
    m_mask = mask;
    m_texture = nullptr;
    m_material = UiMaterial::Picture;
    // Forces a new command even when the texture stays the same, because a command names a single
    // source graphic.
    m_startNew = true;
}

UiRect UiMesh::VisibleArea(const UiRect* clip, int mask) const {
    UiRect visible{{0.0f, 0.0f}, {static_cast<float>(m_list.Width), static_cast<float>(m_list.Height)}};
    if (clip) {
        visible = visible.Intersect(*clip);
    }
    if (mask >= 0) {
        // A mask of -1 means none; other values index the list's Masks, so the mask must be in the
        // list before the graphic begins.
        visible = visible.Intersect(m_list.Masks[static_cast<size_t>(mask)].Bounds);
    }
    return Grown(visible, kMargin);
}

bool UiMesh::Hidden(const Vector2 (&positions)[3], float alpha) const {
    if (alpha <= 0.0f || Flat(positions)) {
        return true;
    }
    const Vector2 min = glm::min(glm::min(positions[0], positions[1]), positions[2]);
    const Vector2 max = glm::max(glm::max(positions[0], positions[1]), positions[2]);
    // Tests the bounding box rather than the triangle itself. A slanted triangle near a corner may
    // be kept without showing, but one that shows is not dropped.
    return !Overlaps(UiRect::FromMinMax(min, max), m_visible);
}

// Tells whether AddQuad would add anything for this rectangle, without adding it. The split into
// two triangles and the alpha product must stay the same as there.
bool UiMesh::Shows(const UiRect& rect, Color color) const {
    const Vector2 min = rect.Min;
    const Vector2 max = rect.Max();
    const Vector2 corners[3] = {m_placement->LocalToScreen(min), m_placement->LocalToScreen({min.x, max.y}),
                                m_placement->LocalToScreen(max)};
    const Vector2 others[3] = {corners[0], corners[2], m_placement->LocalToScreen({max.x, min.y})};
    const float alpha = color.a * m_alpha;
    return !Hidden(corners, alpha) || !Hidden(others, alpha);
}

void UiMesh::SetTexture(const Texture* texture, UiMaterial material) {
    if (texture != m_texture || material != m_material) {
        m_texture = texture;
        m_material = material;
        // Only marks the change. If nothing visible follows, no empty command is left in the list.
        m_startNew = true;
    }
}

// The returned reference points into the Commands vector, so it must not be kept across a later
// call that may append a command.
UiDrawCommand& UiMesh::Current() {
    if (m_startNew || m_list.Commands.empty()) {
        UiDrawCommand command;
        command.Texture = m_texture;
        command.Material = m_material;
        command.Clipped = m_clipped;
        command.Clip = m_clip;
        command.FirstVertex = static_cast<std::uint32_t>(m_list.Vertices.size());
        command.Source = m_source;
        command.SortingOrder = m_sortingOrder;
        command.Mask = m_mask;
        m_list.Commands.push_back(command);
        m_startNew = false;
    }
    return m_list.Commands.back();
}

void UiMesh::AddScreenTriangle(const Vector2 (&positions)[3], const Vector2 (&uvs)[3], Color color) {
    // The graphic's alpha is applied here once, for local and screen shapes alike, so callers pass
    // their colour without it.
    color.a *= m_alpha;
    if (Hidden(positions, color.a)) {
        return;
    }
    UiDrawCommand& command = Current(); // before the vertices go in: a new command starts at them
    for (int i = 0; i < 3; ++i) {
        m_list.Vertices.push_back({positions[i], uvs[i], color});
    }
    command.VertexCount += 3;
}

void UiMesh::AddQuad(const UiRect& rect, const UiRect& uv, Color color) {
    const Vector2 min = rect.Min;
    const Vector2 max = rect.Max();
    const Vector2 uvMin = uv.Min;
    const Vector2 uvMax = uv.Max();
    // The two triangles share the diagonal from min to max, and both wind the same way.
    AddTriangle({min, {min.x, max.y}, max}, {uvMin, {uvMin.x, uvMax.y}, uvMax}, color);
    AddTriangle({min, max, {max.x, min.y}}, {uvMin, uvMax, {uvMax.x, uvMin.y}}, color);
}

void UiMesh::AddTriangle(const Vector2 (&positions)[3], const Vector2 (&uvs)[3], Color color) {
    // Corners are converted one by one, so a placement that rotates the rectangle still yields
    // correct triangles.
    const Vector2 screen[3] = {m_placement->LocalToScreen(positions[0]),
                               m_placement->LocalToScreen(positions[1]),
                               m_placement->LocalToScreen(positions[2])};
    AddScreenTriangle(screen, uvs, color);
}

void UiMesh::AddScreenQuad(const UiRect& rect, const UiRect& uv, Color color) {
    AddScreenQuad(rect.Center(), rect.Size, 0.0f, uv, color);
}

void UiMesh::AddScreenQuad(Vector2 center, Vector2 size, float radians, const UiRect& uv, Color color) {
    // Half-axes of the turned rectangle. At 0 they are (size.x / 2, 0) and (0, size.y / 2); a
    // quarter turn makes them (0, size.x / 2) and (-size.y / 2, 0), which is counterclockwise with
    // y upwards.
    const Vector2 right = Vector2(std::cos(radians), std::sin(radians)) * (size.x * 0.5f);
    const Vector2 up = Vector2(-std::sin(radians), std::cos(radians)) * (size.y * 0.5f);
    const Vector2 corners[4] = {center - right - up, center - right + up, center + right + up,
                                center + right - up};
    // In the same order as the corners, so the picture turns with the quad.
    const Vector2 uvs[4] = {uv.Min, {uv.Min.x, uv.Max().y}, uv.Max(), {uv.Max().x, uv.Min.y}};
    AddScreenTriangle({corners[0], corners[1], corners[2]}, {uvs[0], uvs[1], uvs[2]}, color);
    AddScreenTriangle({corners[0], corners[2], corners[3]}, {uvs[0], uvs[2], uvs[3]}, color);
}

} // namespace engine
