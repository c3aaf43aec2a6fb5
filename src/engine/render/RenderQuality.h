#pragma once

#include "engine/core/Enum.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

ENGINE_ENUM(QualityLevel, Low, Medium, High)

// How much the 3D scene costs to draw. The level picks the shadow map's size, its filtering and how fog
// is coloured; the scale draws the scene into a smaller picture that is stretched over the screen before
// the UI draws, so the HUD stays sharp whatever the scale.
struct RenderQuality {
    static constexpr float kSmallestScale = 0.5f;
    static constexpr float kLargestScale = 1.0f;

    QualityLevel Level = QualityLevel::High;
    float Scale = 1.0f; // of the screen's width and height

    bool operator==(const RenderQuality&) const = default;
};

// What a level turns on.
struct QualityFeatures {
    int ShadowMapSize = 2048; // texels along each side
    bool SoftShadows = true;  // four filtered lookups per pixel instead of one
    bool SkyFog = true;       // fog takes the exact sky colour along each ray, sun disc and all
};

QualityFeatures FeaturesOf(QualityLevel level);

// A player's choice, as kept: a level or the automatic one, and a scale or the level's own.
struct QualitySetting {
    std::optional<QualityLevel> Level; // none: automatic
    std::optional<float> Scale;        // none: 1, or the automatic choice's

    bool operator==(const QualitySetting&) const = default;
};

// "low", "medium" or "high", or nothing for "auto"; throws std::invalid_argument naming the text otherwise.
std::optional<QualityLevel> ParseQualityLevel(std::string_view text);
// A render scale from its text, "0.5" to "1"; throws std::invalid_argument naming what is wrong.
float ParseRenderScale(std::string_view text);
// The setting as stored: the level or "auto", then the scale when one was chosen ("low 0.5", "auto").
QualitySetting ParseQualitySetting(std::string_view text);
std::string FormatQualitySetting(const QualitySetting& setting);

// Mesa's llvmpipe and softpipe and Google's SwiftShader draw on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The choice for "auto": on a software rasteriser, the picture that holds 60 frames a second on two cores.
RenderQuality AutomaticQuality(std::string_view glRenderer);
// What a setting comes to on this rasteriser.
RenderQuality Resolve(const QualitySetting& setting, std::string_view glRenderer);

} // namespace engine
