/*
 * Turns an image component into triangles for the UI mesh. Populate finds the sprite, sets the
 * mesh's texture and hands over to one drawing method per image type; these work in the
 * placement's local rectangle and carry uv along with it. Straight fills cut the rectangle and its
 * uv by the same fractions, while partial radial fills build a fan of triangles around the centre.
 * Angles are in radians, counterclockwise from the right, with y upwards.
 */
#include "engine/ui/UiImage.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

float StartAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return kPi * 0.5f;
    case FillOrigin::Left:
        return kPi;
    case FillOrigin::Bottom:
        return -kPi * 0.5f;
    }
    // Reached only for a value outside the enum, which then starts at the right.
    return 0.0f;
}

// Where a ray from the centre at `angle` leaves the rectangle.
Vector2 EdgePoint(const UiRect& rect, float angle) {
    // The nearer of the vertical and horizontal sides decides. For a 200 by 100 rectangle at 45
    // degrees, the sides are reached after 100 / 0.707 = 141.4 and 50 / 0.707 = 70.7, so the ray
    // leaves through the top, 50 right of and 50 above the centre.
    const Vector2 half = rect.Size * 0.5f;
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    // A ray parallel to a pair of sides never meets them, so infinity leaves the choice to the
    // other axis. Both cannot be infinite, as the direction has length 1.
    const float inf = std::numeric_limits<float>::infinity();
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : inf;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : inf;
    return rect.Center() + direction * std::min(tx, ty);
}

Vector2 UvAt(const UiRect& rect, const UiRect& uv, Vector2 point) {
    // The lower limit on the size avoids dividing by zero in an empty rectangle.
    const Vector2 t = (point - rect.Min) / glm::max(rect.Size, Vector2(1e-6f));
    return uv.Min + t * uv.Size;
}

// A sub-range [from, to] (fractions) of a rectangle and its uv along one axis.
void Slice(UiRect& rect, UiRect& uv, int axis, float from, float to) {
    // Sizes are read before they are overwritten. A width of 200 cut from 0.75 to 1 moves Min by
    // 150 and leaves 50, and uv is cut in the same proportion so the picture is cropped, not
    // squeezed.
    const float size = rect.Size[axis];
    const float uvSize = uv.Size[axis];
    rect.Min[axis] += size * from;
    rect.Size[axis] = size * (to - from);
    uv.Min[axis] += uvSize * from;
    uv.Size[axis] = uvSize * (to - from);
}

} // namespace

void UiImage::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("Sprite", Sprite);
    v.Field("Type", Type);
    v.Field("Method", Method);
    v.Field("Origin", Origin);
    v.Field("Clockwise", Clockwise);
    v.Field("PreserveAspect", PreserveAspect);
    v.Field("Border", Border);
    v.Field("PixelsPerUnitMultiplier", PixelsPerUnitMultiplier);
    // Passed through a local so that whatever the visitor leaves in it goes through SetFillAmount
    // and its clamping.
    float amount = m_fillAmount;
    v.Field("FillAmount", amount);
    SetFillAmount(amount);
}

void UiImage::SetFillAmount(float amount) {
    // NaN is caught first because it fails every ordered comparison, so clamping cannot be relied
    // on to bring it into range.
    m_fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

// An empty name draws a plain rectangle with no texture, but a name that is not found draws
// nothing at all. The texture is set before any triangle is added, since the mesh files triangles
// under its current texture.
void UiImage::Populate(UiMesh& mesh) {
    const engine::Sprite* sprite = nullptr;
    if (!Sprite.empty()) {
        sprite = GetWorld().Service<SpriteLibrary>().Find(Sprite);
        if (!sprite) {
            return; // reported once by the library
        }
    }
    mesh.SetTexture(sprite ? sprite->Texture.get() : nullptr);
    const UiRect uv = sprite ? sprite->Uv : UiRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const engine::Color color = DrawnColor();
    switch (Type) {
    case ImageType::Simple:
        DrawSimple(mesh, sprite, uv, color);
        break;
    case ImageType::Sliced:
        DrawSliced(mesh, sprite, uv, color);
        break;
    case ImageType::Filled:
        DrawFilled(mesh, uv, color);
        break;
    }
}

void UiImage::DrawSimple(UiMesh& mesh, const engine::Sprite* sprite, const UiRect& uv,
                         engine::Color color) const {
    UiRect rect = mesh.Placement().Rect;
    // Shrinks the side that is too long and keeps the centre. A square sprite in a 200 by 100
    // rectangle becomes 100 by 100, with 50 free on the left and right. Sprites without a positive
    // size are stretched instead.
    if (PreserveAspect && sprite && sprite->PixelSize.x > 0.0f && sprite->PixelSize.y > 0.0f) {
        const float spriteAspect = sprite->PixelSize.x / sprite->PixelSize.y;
        const Vector2 center = rect.Center();
        if (rect.Size.x > rect.Size.y * spriteAspect) {
            rect.Size.x = rect.Size.y * spriteAspect;
        } else {
            rect.Size.y = rect.Size.x / spriteAspect;
        }
        rect.Min = center - rect.Size * 0.5f;
    }
    mesh.AddQuad(rect, uv, color);
}

// Splits the rectangle into a 3 by 3 grid at the borders, with matching cuts in uv.
void UiImage::DrawSliced(UiMesh& mesh, const engine::Sprite* sprite, const UiRect& uv,
                         engine::Color color) const {
    const UiRect rect = mesh.Placement().Rect;
    const Vector4 pixels = Border != Vector4(0.0f) || !sprite ? Border : sprite->Border;
    const Vector2 spritePixels = sprite ? sprite->PixelSize : Vector2(1.0f);
    // Keeps a zero or negative multiplier from dividing by zero or flipping the borders.
    const float perUnit = std::max(PixelsPerUnitMultiplier, 1e-3f);
    // left, bottom, right, top in canvas units, shrunk together when the rectangle is too small for them
    Vector4 units = pixels / perUnit;
    // Each axis shrinks by itself. Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to
    // 20 each, which leaves no room for a middle column.
    const Vector2 needed{units.x + units.z, units.y + units.w};
    const float shrinkX = needed.x > rect.Size.x && needed.x > 0.0f ? rect.Size.x / needed.x : 1.0f;
    const float shrinkY = needed.y > rect.Size.y && needed.y > 0.0f ? rect.Size.y / needed.y : 1.0f;
    units *= Vector4(shrinkX, shrinkY, shrinkX, shrinkY);
    const float xs[4] = {rect.Min.x, rect.Min.x + units.x, rect.Max().x - units.z, rect.Max().x};
    const float ys[4] = {rect.Min.y, rect.Min.y + units.y, rect.Max().y - units.w, rect.Max().y};
    // Uses the unshrunk pixels, so squeezed borders still show their whole artwork. In a sprite 32
    // pixels wide, a left border of 8 cuts a quarter of the way into its uv.
    const float us[4] = {uv.Min.x, uv.Min.x + pixels.x / spritePixels.x * uv.Size.x,
                         uv.Max().x - pixels.z / spritePixels.x * uv.Size.x, uv.Max().x};
    const float vs[4] = {uv.Min.y, uv.Min.y + pixels.y / spritePixels.y * uv.Size.y,
                         uv.Max().y - pixels.w / spritePixels.y * uv.Size.y, uv.Max().y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Zero borders and a squeezed-out middle give empty cells, which need no quad.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            mesh.AddQuad(UiRect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                         UiRect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
        }
    }
}

void UiImage::DrawFilled(UiMesh& mesh, const UiRect& uv, engine::Color color) const {
    if (m_fillAmount <= 0.0f) {
        return;
    }
    UiRect rect = mesh.Placement().Rect;
    UiRect fillUv = uv;
    switch (Method) {
    // An origin that does not belong to the axis counts as Left here, and as Bottom for vertical
    // fills.
    case FillMethod::Horizontal:
        Origin == FillOrigin::Right ? Slice(rect, fillUv, 0, 1.0f - m_fillAmount, 1.0f)
                                    : Slice(rect, fillUv, 0, 0.0f, m_fillAmount);
        break;
    case FillMethod::Vertical:
        Origin == FillOrigin::Top ? Slice(rect, fillUv, 1, 1.0f - m_fillAmount, 1.0f)
                                  : Slice(rect, fillUv, 1, 0.0f, m_fillAmount);
        break;
    case FillMethod::Radial360:
        // A full circle covers the whole rectangle, so it falls through to the single quad.
        if (m_fillAmount < 1.0f) {
            DrawRadial(mesh, rect, uv, color);
            return;
        }
        break;
    }
    mesh.AddQuad(rect, fillUv, color);
}

void UiImage::DrawRadial(UiMesh& mesh, const UiRect& rect, const UiRect& uv, engine::Color color) const {
    const float start = StartAngle(Origin);
    // Angles grow counterclockwise, so a clockwise fill runs through them backwards.
    const float turn = Clockwise ? -1.0f : 1.0f;
    const float sweep = m_fillAmount * kTwoPi;
    // The fan needs a point at every corner it passes, so the filled part stays a true rectangle slice.
    const Vector2 half = rect.Size * 0.5f;
    std::array<float, 4> corners = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                    std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float& corner : corners) {
        // Re-measures each corner as the distance travelled from the start, between 0 and a full
        // turn. For a square filled clockwise from the top, the top right corner lies at (45 - 90)
        // * -1 = 45 degrees, and the top left at -45, which wraps to 315.
        corner = std::fmod((corner - start) * turn, kTwoPi);
        corner = corner < 0.0f ? corner + kTwoPi : corner;
    }
    std::sort(corners.begin(), corners.end());
    // Room for the start, up to four corners and the end.
    std::array<float, 6> stops{};
    size_t count = 0;
    stops[count++] = 0.0f;
    for (float corner : corners) {
        // A corner exactly at the start or end is already a stop; adding it again would make an
        // empty triangle.
        if (corner > 0.0f && corner < sweep) {
            stops[count++] = corner;
        }
    }
    stops[count++] = sweep;
    const Vector2 center = rect.Center();
    const Vector2 centerUv = UvAt(rect, uv, center);
    // Between two neighbouring stops the border is straight, so one triangle fills the gap. A
    // quarter fill of that square has stops at 0, 45 and 90 degrees and makes two triangles.
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector2 a = EdgePoint(rect, start + turn * stops[i]);
        const Vector2 b = EdgePoint(rect, start + turn * stops[i + 1]);
        mesh.AddTriangle({center, a, b}, {centerUv, UvAt(rect, uv, a), UvAt(rect, uv, b)}, color);
    }
}

} // namespace engine
