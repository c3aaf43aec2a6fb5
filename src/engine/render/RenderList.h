#pragma once

#include "engine/math/Types.h"
#include "engine/core/Enum.h"

#include <vector>

namespace engine {

class Mesh;

// Sky draws the gradient of the scene's RenderSettings; DepthOnly draws over the views before it.
ENGINE_ENUM(CameraClear, Sky, SolidColor, DepthOnly)

// Everything a device needs to draw one camera's view, decided on the CPU (culling, sorting, shadow fit).
struct ViewParams {
    int Width = 0; // pixels
    int Height = 0;
    Matrix4 View{1.0f};
    Matrix4 Projection{1.0f};
    Matrix4 ViewProjection{1.0f};
    Vector3 CameraPosition{0.0f};
    CameraClear Clear = CameraClear::Sky;
    Color Background;
    Color SkyTop, SkyHorizon, SkyGround;
    Color AmbientSky, AmbientGround;
    bool Fog = false;
    bool SkyFog = false; // fog takes the exact sky colour, not its cheaper likeness
    float FogStart = 0.0f;
    float FogEnd = 1.0f;
    Vector3 LightDirection{0.0f, -1.0f, 0.0f}; // the way the light travels
    Color LightColor{0.0f, 0.0f, 0.0f, 1.0f};  // times intensity; black without a light
    bool Shadows = false;
    float ShadowStrength = 0.0f;
    int ShadowMapSize = 2048; // texels along each side
    bool SoftShadows = false;
    Matrix4 LightViewProjection{1.0f};
    float ShadowDistance = 0.0f; // shadows fade out towards this distance from the camera
};

struct MeshDraw {
    const Mesh* Shape = nullptr;
    Matrix4 Model{1.0f};
    Color Tint;
    float Emission = 0.0f;
    float ViewDepth = 0.0f; // for sorting
};

// One corner of a camera-facing quad; six make two triangles.
struct BillboardVertex {
    Vector3 Position;
    Vector2 Corner; // -1..1 across the quad
    Color Tint;
    float Shape; // SpriteShape as a number
};

struct RibbonVertex {
    Vector3 Position;
    Color Tint;
};

struct OutlineDraw {
    const Mesh* Shape = nullptr;
    Matrix4 Model{1.0f};
    Color Tint;
    float Width = 1.0f; // pixels
};

struct RenderList {
    ViewParams View;
    std::vector<MeshDraw> Opaque;                    // near to far
    std::vector<MeshDraw> Transparent;               // far to near
    std::vector<MeshDraw> ShadowCasters;             // inside the light's box, seen or not
    std::vector<RibbonVertex> Ribbons;               // triangle list, alpha blended
    std::vector<BillboardVertex> Billboards;         // alpha blended, far to near
    std::vector<BillboardVertex> AdditiveBillboards; // order does not matter
    std::vector<OutlineDraw> Outlines;
    bool OutlinesDepthTested = true;

    // Keeps the capacity: a steady frame allocates nothing.
    void Clear() {
        Opaque.clear();
        Transparent.clear();
        ShadowCasters.clear();
        Ribbons.clear();
        Billboards.clear();
        AdditiveBillboards.clear();
        Outlines.clear();
    }
};

} // namespace engine
