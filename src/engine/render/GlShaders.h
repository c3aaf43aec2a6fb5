#pragma once

#include <string>

namespace engine::shaders {

// GLSL 3.30 sources for the OpenGL device.
std::string LitVertex();
std::string LitFragment();
std::string DepthVertex();
std::string DepthFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string BillboardVertex();
std::string BillboardFragment();
std::string RibbonVertex();
std::string RibbonFragment();
std::string OutlineVertex();
std::string OutlineFragment();

} // namespace engine::shaders
