#pragma once

#include "engine/math/Types.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Graphic;
class Texture;

// Picture: the texture's colour times the vertex colour (no texture is plain white). Coverage: the
// texture is an Alpha8 mask (glyphs) for the vertex colour. Backdrop: what has been drawn beneath,
// blurred where the device can, times the vertex colour.
enum class UiMaterial { Picture, Coverage, Backdrop };

struct UiVertex {
    Vector2 Position; // screen pixels, (0, 0) bottom-left
    Vector2 Uv;       // (0, 0) is the texture's bottom-left
    engine::Color Color;
};

// A run of triangles drawn with one texture, material and scissor.
struct UiDrawCommand {
    const engine::Texture* Texture = nullptr;
    UiMaterial Material = UiMaterial::Picture;
    bool Clipped = false;
    UiRect Clip; // screen pixels, used when Clipped
    std::uint32_t FirstVertex = 0;
    std::uint32_t VertexCount = 0; // a multiple of 3
    const Graphic* Source = nullptr;
    int SortingOrder = 0; // of the canvas it belongs to
    int Mask = -1;        // index into UiDrawList::Masks, -1 for none
};

// Everything the UI draws this frame, back to front, after the 3D views.
struct UiDrawList {
    int Width = 0; // screen pixels
    int Height = 0;
    std::vector<UiVertex> Vertices;
    std::vector<UiDrawCommand> Commands;
    std::vector<UiSpriteMask> Masks;

    // Keeps the capacity: a steady frame allocates nothing.
    void Clear() {
        Vertices.clear();
        Commands.clear();
        Masks.clear();
    }
};

} // namespace engine
