#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine {

void UiMesh::BeginGraphic(const Graphic& source, const UiPlacement& placement, float alpha,
                          const UiRect* clip, int sortingOrder, int mask) {
    m_source = &source;
    m_placement = &placement;
    m_alpha = alpha;
    m_clipped = clip != nullptr;
    m_clip = clip ? *clip : UiRect{};
    m_sortingOrder = sortingOrder;
    m_mask = mask;
    m_texture = nullptr;
    m_material = UiMaterial::Picture;
    m_startNew = true;
}

void UiMesh::SetTexture(const Texture* texture, UiMaterial material) {
    if (texture != m_texture || material != m_material) {
        m_texture = texture;
        m_material = material;
        m_startNew = true;
    }
}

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

void UiMesh::AddScreenVertex(Vector2 position, Vector2 uv, Color color) {
    UiDrawCommand& command = Current(); // before the vertex goes in: a new command starts at it
    color.a *= m_alpha;
    m_list.Vertices.push_back({position, uv, color});
    command.VertexCount += 1;
}

void UiMesh::AddQuad(const UiRect& rect, const UiRect& uv, Color color) {
    const Vector2 min = rect.Min;
    const Vector2 max = rect.Max();
    const Vector2 uvMin = uv.Min;
    const Vector2 uvMax = uv.Max();
    AddTriangle({min, {min.x, max.y}, max}, {uvMin, {uvMin.x, uvMax.y}, uvMax}, color);
    AddTriangle({min, max, {max.x, min.y}}, {uvMin, uvMax, {uvMax.x, uvMin.y}}, color);
}

void UiMesh::AddTriangle(const Vector2 (&positions)[3], const Vector2 (&uvs)[3], Color color) {
    for (int i = 0; i < 3; ++i) {
        AddScreenVertex(m_placement->LocalToScreen(positions[i]), uvs[i], color);
    }
}

void UiMesh::AddScreenQuad(const UiRect& rect, const UiRect& uv, Color color) {
    AddScreenQuad(rect.Center(), rect.Size, 0.0f, uv, color);
}

void UiMesh::AddScreenQuad(Vector2 center, Vector2 size, float radians, const UiRect& uv, Color color) {
    const Vector2 right = Vector2(std::cos(radians), std::sin(radians)) * (size.x * 0.5f);
    const Vector2 up = Vector2(-std::sin(radians), std::cos(radians)) * (size.y * 0.5f);
    const Vector2 corners[4] = {center - right - up, center - right + up, center + right + up,
                                center + right - up};
    const Vector2 uvs[4] = {uv.Min, {uv.Min.x, uv.Max().y}, uv.Max(), {uv.Max().x, uv.Min.y}};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        AddScreenVertex(corners[index], uvs[index], color);
    }
}

} // namespace engine
