/*
 * Records the lists and frame settings it receives and answers every read-back with an image of
 * one flat colour.
 */
#include "engine/render/NullRenderDevice.h"

namespace engine {

void NullRenderDevice::BeginFrame(int width, int height, float sceneScale) {
    m_width = width;
    m_height = height;
    m_sceneScale = sceneScale;
    m_frames += 1;
    m_clear = {0.0f, 0.0f, 0.0f, 1.0f};
}

void NullRenderDevice::Draw(const RenderList& list) {
    m_views += 1;
    m_last = list;
    // DepthOnly matches neither branch, so the colour left by the views before it stays, as it
    // would on a real surface.
    if (list.View.Clear == CameraClear::SolidColor) {
        m_clear = list.View.Background;
    } else if (list.View.Clear == CameraClear::Sky) {
        m_clear = list.View.SkyHorizon;
    }
}

Image NullRenderDevice::DrawOffscreen(const RenderList& list) {
    m_views += 1;
    m_last = list;
    // Unlike Draw, this leaves m_clear alone, so a later ReadPixels is unaffected; DepthOnly has
    // nothing beneath it here and gives black.
    const Color clear = list.View.Clear == CameraClear::SolidColor ? list.View.Background
                        : list.View.Clear == CameraClear::Sky      ? list.View.SkyHorizon
                                                                   : Color{0.0f, 0.0f, 0.0f, 1.0f};
    return Image(list.View.Width, list.View.Height, clear);
}

Image NullRenderDevice::ReadPixels() {
    return Image(m_width, m_height, m_clear);
}

} // namespace engine
