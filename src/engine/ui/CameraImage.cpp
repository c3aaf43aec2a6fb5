#include "engine/ui/CameraImage.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

#include <glm/common.hpp>

namespace engine {

void CameraImage::Describe(FieldVisitor& v) {
    RawImage::Describe(v);
    v.Field("Source", Source);
}

// A hidden preview stops drawing: its camera goes back to drawing nothing offscreen.
void CameraImage::OnDisable() {
    if (Source) {
        Source->Target.reset();
    }
}

void CameraImage::FollowSize(Vector2 pixels) {
    const int width = std::max(1, static_cast<int>(std::lround(pixels.x)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.y)));
    const auto& target = Source->Target;
    if (!target || target->Width() != width || target->Height() != height) {
        Source->Target = std::make_shared<RenderTarget>(width, height);
        m_shownVersion = 0; // a new picture counts its versions afresh
    }
}

// The camera draws every frame; its picture is copied for the screen only while the widget shows it
// (not while it is clear or out of view), and only once for each picture.
void CameraImage::ShowLatest() {
    const RenderTarget& target = *Source->Target;
    if (target.Version() == 0 || target.Version() == m_shownVersion) {
        return;
    }
    if (!Texture || Texture->Format() != TextureFormat::Rgb8) {
        Texture = std::make_shared<engine::Texture>(1, 1, TextureFormat::Rgb8);
    }
    Texture->SetImage(target.Picture());
    m_shownVersion = target.Version();
}

void CameraImage::Populate(UiMesh& mesh) {
    if (Source) {
        const UiPlacement& placement = mesh.Placement();
        FollowSize(placement.Rect.Size * placement.CanvasScale);
        if (mesh.Shows(placement.Rect, DrawnColor())) {
            ShowLatest();
        }
    }
    RawImage::Populate(mesh);
}

} // namespace engine
