/*
 * Draws named shapes into new textures by testing sample points against a formula or polygon.
 * Shape turns a name into an inside test over -1..1 on both axes, and Rasterise turns that test
 * into white pixels whose alpha is the coverage. MakeBuiltinSprite handles Square and RoundedRect
 * itself, as they need their own sizes, and sends other names through Shape. Nothing is cached:
 * each successful call builds another texture.
 */
#include "engine/ui/BuiltinSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

namespace engine {
namespace {

using InsideTest = std::function<bool(float x, float y)>; // x, y in -1..1

constexpr int kShapeSize = 128;
constexpr int kSamplesPerAxis = 4;

// Even-odd rule: counts the edges crossed by a ray going from the point towards greater x, and an
// odd count means inside. j trails i by one and starts at the last point, which closes the
// outline.
bool InsidePolygon(std::span<const Vector2> points, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // The first test passes only when the edge's ends lie on different sides of y, so b.y -
        // a.y cannot be zero in the division. Its one-sided comparison also keeps a shared corner
        // from being counted twice where the outline passes through it.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool InsideRoundedBox(float x, float y, float halfWidth, float halfHeight, float radius) {
    // qx and qy are how far the point lies beyond the inner box where the corner circles have
    // their centres; along the straight sides one of them is 0, so the radius test only cuts
    // corners.
    const float qx = std::max(std::abs(x) - (halfWidth - radius), 0.0f);
    const float qy = std::max(std::abs(y) - (halfHeight - radius), 0.0f);
    return std::abs(x) <= halfWidth && std::abs(y) <= halfHeight && qx * qx + qy * qy <= radius * radius;
}

std::array<Vector2, 10> StarPoints() {
    std::array<Vector2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees and steps by 36, with even points on the outer radius and odd ones
        // on the inner. The 0.06 shift puts the top tip at 0.91.
        const float angle = 1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float radius = i % 2 == 0 ? 0.97f : 0.42f;
        points[static_cast<size_t>(i)] = {std::cos(angle) * radius, std::sin(angle) * radius - 0.06f};
    }
    return points;
}

// Coverage by supersampling: each pixel's alpha is the share of its samples inside the shape.
Sprite Rasterise(int size, const InsideTest& inside, Vector4 border = Vector4(0.0f)) {
    auto texture = std::make_shared<Texture>(size, size, TextureFormat::Rgba8);
    auto pixels = texture->Pixels();
    const float fsize = static_cast<float>(size);
    constexpr float kSamples = static_cast<float>(kSamplesPerAxis);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid in the pixel: at size 128 the
                    // first is 0.125 / 128 * 2 - 1, about -0.998. Row 0 is the y = -1 end.
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / fsize * 2.0f -
                        1.0f;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / fsize * 2.0f -
                        1.0f;
                    hits += inside(x, y) ? 1 : 0;
                }
            }
            std::uint8_t* pixel = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            // Colour stays white even where alpha is 0, so filtering across an edge does not mix
            // in a dark fringe.
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Of 16 samples, 8 hits give 8 * 255 / 16 = 127; multiplying before dividing keeps the
            // integer result from dropping to 0.
            pixel[3] = static_cast<std::uint8_t>(hits * 255 / (kSamplesPerAxis * kSamplesPerAxis));
        }
    }
    const float pixelSize = static_cast<float>(size);
    return Sprite{texture, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {pixelSize, pixelSize}, border};
}

InsideTest Shape(std::string_view name) {
    if (name == "Circle") {
        return [](float x, float y) { return x * x + y * y <= 0.97f * 0.97f; };
    }
    if (name == "Ring") {
        return [](float x, float y) {
            const float r2 = x * x + y * y;
            return r2 <= 0.97f * 0.97f && r2 >= 0.72f * 0.72f;
        };
    }
    if (name == "Star") {
        // The lambda holds its own copy of the points, since it outlives this call.
        return [points = StarPoints()](float x, float y) { return InsidePolygon(points, x, y); };
    }
    if (name == "Heart") {
        return [](float x, float y) {
            // Scaling x and y up by 1.18 shrinks the heart to fit the square, and adding 0.12
            // moves it by about 0.1 towards negative y.
            const float hx = x * 1.18f;
            const float hy = y * 1.18f + 0.12f;
            const float a = hx * hx + hy * hy - 1.0f;
            return a * a * a - hx * hx * hy * hy * hy <= 0.0f;
        };
    }
    if (name == "Cross") {
        return [](float x, float y) {
            return InsideRoundedBox(x, y, 0.32f, 0.95f, 0.1f) || InsideRoundedBox(x, y, 0.95f, 0.32f, 0.1f);
        };
    }
    if (name == "Shield") {
        return [](float x, float y) {
            const float top = 0.92f - 0.1f * x * x;
            // At y = 0.15 the root is sqrt(1.12 / 1.12) = 1, so the taper meets the straight sides
            // without a step; it reaches 0 at -0.97. The max keeps the root from a negative number
            // below that.
            const float halfWidth =
                y > 0.15f ? 0.86f : 0.86f * std::sqrt(std::max(0.0f, (y + 0.97f) / 1.12f));
            return y <= top && y >= -0.97f && std::abs(x) <= halfWidth;
        };
    }
    if (name == "Arrow") {
        // Static, so the lambda can use the points without capturing them and they are still there
        // when it runs.
        static constexpr std::array<Vector2, 3> kPoints = {Vector2{-0.62f, -0.92f}, Vector2{0.9f, 0.0f},
                                                           Vector2{-0.62f, 0.92f}};
        return [](float x, float y) { return InsidePolygon(kPoints, x, y); };
    }
    if (name == "Pause") {
        return [](float x, float y) {
            return InsideRoundedBox(x + 0.45f, y, 0.22f, 0.9f, 0.08f) ||
                   InsideRoundedBox(x - 0.45f, y, 0.22f, 0.9f, 0.08f);
        };
    }
    // An empty function marks an unknown name; MakeBuiltinSprite tests for it before rasterising.
    return {};
}

} // namespace

std::optional<Sprite> MakeBuiltinSprite(std::string_view shape) {
    if (shape == "Square") {
        return Rasterise(8, [](float, float) { return true; });
    }
    if (shape == "RoundedRect") {
        // 64 px across with 24 px corners, sliced at the corners so any size keeps round corners.
        constexpr float kRadius = 24.0f / 32.0f;
        // 64 pixels span 2 units, so 32 pixels are one unit and the 24 pixel radius is 0.75. The
        // border must stay equal to that radius in pixels, or slicing would stretch part of the
        // curve.
        return Rasterise(
            64, [](float x, float y) { return InsideRoundedBox(x, y, 1.0f, 1.0f, kRadius); }, Vector4(24.0f));
    }
    if (InsideTest inside = Shape(shape)) {
        return Rasterise(kShapeSize, inside);
    }
    return std::nullopt;
}

} // namespace engine
