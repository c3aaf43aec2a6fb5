/*
 * Holds one shared table of layer names and translates between names, indices and bit masks. The
 * table gets its defaults on first use and SetName edits it in place, so later lookups follow a
 * rename while masks built earlier keep their bits.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount> Defaults() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Player";
    names[9] = "Ignore Collision";
    names[10] = "Enemy";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = Defaults();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers such as 3 hold empty strings, so an empty name must not match them. Of
        // duplicate names, the lowest index wins.
        if (!name.empty() && Names()[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        Names()[static_cast<size_t>(layer)] = std::move(name);
    }
}

void Layers::ResetToDefaults() {
    Names() = Defaults();
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // With the default names, "Water" and "UI" give 0x10 | 0x20 = 0x30; an unknown name
            // adds no bit.
            mask |= 1u << layer;
        }
    }
    return mask;
}

unsigned Layers::Mask(const std::vector<std::string>& names, std::string& unknown) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            // Appends to whatever the caller passed in.
            unknown += (unknown.empty() ? "\"" : ", \"") + name + "\"";
        } else {
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace engine
