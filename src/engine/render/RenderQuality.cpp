/*
 * Turns a player's quality text into a setting and back, and a setting into the level and scale to
 * draw with. Parsing splits the text at its first space, reads the level without regard to letter
 * case and the scale as a strict number, and throws on anything else. Resolve fills in what the
 * setting left open and looks at the GL renderer's name only when no level was chosen. Nothing is
 * kept between calls.
 */
#include "engine/render/RenderQuality.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kAuto = "auto";

// Changes A to Z only, whatever the locale; other bytes pass through as they are.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Expects `name` in lower case already, since only the enum's side is lowered here.
std::optional<QualityLevel> LevelNamed(std::string_view name) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        if (Lowercase(EnumName(level)) == name) {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace

QualityFeatures FeaturesOf(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low:
        return {1024, false, false};
    case QualityLevel::Medium:
        return {1024, true, false};
    case QualityLevel::High:
        break;
    }
    // High leaves the switch for this line, so a value outside the enum also gets the full
    // features.
    return {2048, true, true};
}

float ParseRenderScale(std::string_view text) {
    float scale = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, scale);
    // from_chars stops at the first character it can't use, so "0.5x" leaves `stop` short of
    // `end`. It does read "nan", which would slip through both range comparisons below, hence the
    // finite check.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(scale)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a number", text.substr(0, 40)));
    }
    if (scale < RenderQuality::kSmallestScale || scale > RenderQuality::kLargestScale) {
        throw std::invalid_argument(fmt::format("the render scale {} is not from {} to {}",
                                                text.substr(0, 40), RenderQuality::kSmallestScale,
                                                RenderQuality::kLargestScale));
    }
    return scale;
}

std::optional<QualityLevel> ParseQualityLevel(std::string_view text) {
    const std::string name = Lowercase(text);
    if (name == kAuto) {
        return std::nullopt;
    }
    if (const std::optional<QualityLevel> level = LevelNamed(name)) {
        return level;
    }
    throw std::invalid_argument(
        fmt::format("\"{}\" is not a quality: use low, medium, high or auto", text.substr(0, 40)));
}

QualitySetting ParseQualitySetting(std::string_view text) {
    const size_t space = text.find(' ');
    QualitySetting setting;
    // With no space the count is npos and the whole text is the level. "low 0.5" gives Low and
    // 0.5, while "low " passes an empty scale on, which throws.
    setting.Level = ParseQualityLevel(text.substr(0, space));
    if (space != std::string_view::npos) {
        setting.Scale = ParseRenderScale(text.substr(space + 1));
    }
    return setting;
}

std::string FormatQualitySetting(const QualitySetting& setting) {
    std::string text = setting.Level ? Lowercase(EnumName(*setting.Level)) : std::string(kAuto);
    if (setting.Scale) {
        text += fmt::format(" {}", *setting.Scale);
    }
    return text;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swiftshader"}) {
        if (Lowercase(glRenderer).find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RenderQuality AutomaticQuality(std::string_view glRenderer) {
    if (IsSoftwareRasteriser(glRenderer)) {
        return {QualityLevel::Low, 0.5f};
    }
    return {QualityLevel::High, 1.0f};
}

RenderQuality Resolve(const QualitySetting& setting, std::string_view glRenderer) {
    // A chosen level starts at full scale even on a software rasteriser. "auto 0.75" on llvmpipe
    // gives Low from the automatic choice, then 0.75 in place of its 0.5.
    RenderQuality quality =
        setting.Level ? RenderQuality{*setting.Level, 1.0f} : AutomaticQuality(glRenderer);
    if (setting.Scale) {
        quality.Scale = *setting.Scale;
    }
    return quality;
}

} // namespace engine
