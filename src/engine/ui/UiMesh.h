#pragma once

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// What a graphic writes its triangles into: positions in the graphic's own units (or screen pixels)
// go through its placement, colours get the canvas groups' alpha, and runs that share a texture
// become one draw command. Triangles that cannot change a pixel (clear at every corner, without area,
// or wholly outside the screen, the clip and the mask) are left out: the picture stays the same to the
// byte, and a software rasteriser does not shade them. Hit tests never read the mesh.
class UiMesh {
public:
    explicit UiMesh(UiDrawList& list) : m_list(list) {}

    // Set by the UI system before each graphic writes.
    void BeginGraphic(const Graphic& source, const UiPlacement& placement, float alpha, const UiRect* clip,
                      int sortingOrder, int mask = -1);

    const UiPlacement& Placement() const { return *m_placement; }
    float Alpha() const { return m_alpha; }
    // Whether a rectangle in the graphic's own units, in this colour, would show at all.
    bool Shows(const UiRect& rect, Color color) const;

    // Later triangles use this texture and material (the default is no texture, Picture).
    void SetTexture(const Texture* texture, UiMaterial material = UiMaterial::Picture);

    // In the graphic's own units.
    void AddQuad(const UiRect& rect, const UiRect& uv, Color color);
    void AddTriangle(const Vector2 (&positions)[3], const Vector2 (&uvs)[3], Color color);
    // Straight in screen pixels (particles flying between widgets).
    void AddScreenQuad(const UiRect& rect, const UiRect& uv, Color color);
    // A screen-pixel quad turned by `radians` about its centre.
    void AddScreenQuad(Vector2 center, Vector2 size, float radians, const UiRect& uv, Color color);

private:
    void AddScreenTriangle(const Vector2 (&positions)[3], const Vector2 (&uvs)[3], Color color);
    bool Hidden(const Vector2 (&positions)[3], float alpha) const;
    UiRect VisibleArea(const UiRect* clip, int mask) const;
    UiDrawCommand& Current();

    UiDrawList& m_list;
    const Graphic* m_source = nullptr;
    const UiPlacement* m_placement = nullptr;
    float m_alpha = 1.0f;
    bool m_clipped = false;
    UiRect m_clip;
    UiRect m_visible; // screen pixels that may change, a pixel wider all round than the clip and mask
    int m_sortingOrder = 0;
    int m_mask = -1;
    const Texture* m_texture = nullptr;
    UiMaterial m_material = UiMaterial::Picture;
    bool m_startNew = true;
};

} // namespace engine
