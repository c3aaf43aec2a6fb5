#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 named layers objects can be on. Physics settings may rename them at start-up.
class Layers {
public:
    static constexpr int kCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetToDefaults();
    static unsigned Mask(std::initializer_list<std::string_view> names);
    // Designer data's layer list; names no layer has are listed in `unknown` ("\"A\", \"B\"").
    static unsigned Mask(const std::vector<std::string>& names, std::string& unknown);
};

} // namespace engine
