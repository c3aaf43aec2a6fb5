#pragma once

#include <string>

namespace engine::shaders {

// What a scene program is built with; each combination is a program of its own.
struct ShaderVariant {
    bool Shadows = false;
    bool SoftShadows = false; // four lookups into the shadow map instead of one
    bool Fog = false;
    bool SkyFog = false;   // fog takes the exact sky colour, not its cheaper likeness
    bool Additive = false; // billboards only

    int Key() const {
        return (Shadows ? 1 : 0) | (SoftShadows ? 2 : 0) | (Fog ? 4 : 0) | (SkyFog ? 8 : 0) |
               (Additive ? 16 : 0);
    }
};

// GLSL 3.30 sources for the OpenGL device.
std::string LitVertex(const ShaderVariant& variant);
std::string LitFragment(const ShaderVariant& variant);
std::string DepthVertex();
std::string DepthFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string BillboardVertex(const ShaderVariant& variant); // the same for every variant
std::string BillboardFragment(const ShaderVariant& variant);
std::string RibbonVertex(const ShaderVariant& variant); // the same for every variant
std::string RibbonFragment(const ShaderVariant& variant);
std::string OutlineVertex();
std::string OutlineFragment();
std::string UpscaleVertex();
std::string UpscaleFragment();

} // namespace engine::shaders
