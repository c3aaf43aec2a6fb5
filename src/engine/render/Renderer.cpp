/*
 * Runs a world's drawing for each frame: simulation first, then every camera's view in rising
 * depth order, then the overlays. The constructor hooks RenderFrame and FollowOriginShift into the
 * world and the destructor takes them out, so the world must outlive the renderer. All cameras
 * share one draw list, which is cleared, filled by a ViewBuilder and handed to the device before
 * the next camera's turn.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/ViewBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Renderer::Renderer(World& world) : m_world(world), m_device(std::make_unique<NullRenderDevice>()) {
    world.AddFrameHandler(FramePhase::Render, {this, &Renderer::RenderFrame});
    world.AddOriginShiftHandler({this, &Renderer::FollowOriginShift});
}

Renderer::~Renderer() {
    m_world.RemoveFrameHandler(FramePhase::Render, {this, &Renderer::RenderFrame});
    m_world.RemoveOriginShiftHandler({this, &Renderer::FollowOriginShift});
}

void Renderer::FollowOriginShift(Vector3 offset) {
    for (ParticleSystem* system : m_particles) {
        system->FollowOriginShift(offset);
    }
}

void Renderer::SetDevice(std::unique_ptr<RenderDevice> device) {
    if (!device) {
        throw std::invalid_argument("the renderer needs a device");
    }
    m_device = std::move(device);
}

void Renderer::SetSurfaceSize(int width, int height) {
    // A zero or negative size becomes one pixel, so the surface is never empty.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

void Renderer::SetQuality(const RenderQuality& quality) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(quality.Scale >= RenderQuality::kSmallestScale && quality.Scale <= RenderQuality::kLargestScale)) {
        throw std::invalid_argument("a render scale must be from 0.5 to 1");
    }
    m_quality = quality;
}

Camera* Renderer::MainCamera() const {
    // A camera drawing into a picture (a preview) is never the one the player looks through.
    Camera* first = nullptr;
    for (Camera* camera : m_cameras) {
        if (camera->Target) {
            continue;
        }
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            // A tagged camera wins wherever it stands in the list; otherwise the first one tracked
            // does. The result is null when no camera draws to the screen.
            return camera;
        }
        first = first ? first : camera;
    }
    return first;
}

void Renderer::RenderFrame() {
    // Cleared before the suspended check, so a suspended frame still reports its particles and
    // zero for the rest.
    m_stats = {};
    Simulate();
    if (m_suspended) {
        return;
    }
    m_device->BeginFrame(m_width, m_height, m_quality.Scale);
    // Callbacks can change m_cameras while the views draw, so the loop walks a copy.
    m_drawOrder = m_cameras;
    // An insertion sort: stable like std::stable_sort, but without its scratch buffer.
    auto byDepth = [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; };
    for (auto at = m_drawOrder.begin(); at != m_drawOrder.end(); ++at) {
        // Moves the camera behind the last one whose depth is not greater. Depths 0, 2, 1 become
        // 0, 1, 2, and equal depths keep the order they were tracked in.
        std::rotate(std::upper_bound(m_drawOrder.begin(), at, *at, byDepth), at, at + 1);
    }
    for (Camera* camera : m_drawOrder) {
        // An earlier camera's callback may have switched this one off.
        if (std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end()) {
            DrawCamera(*camera);
        }
    }
    m_device->EndScene();
    m_overlays.ForEachListed(
        [this](const Overlay& draw) { World::Guard("render overlay", [&] { draw(*m_device); }); });
}

void Renderer::Simulate() {
    const Clock& clock = m_world.GetClock();
    for (ParticleSystem* system : m_particles) {
        system->Simulate(clock.DeltaTime);
        m_stats.Particles += system->ParticleCount();
    }
    for (TrailRenderer* trail : m_trails) {
        trail->Sample(clock.Time);
    }
}

void Renderer::DrawCamera(Camera& camera) {
    if (!m_screenViewsBuilt && !camera.Target) {
        camera.NotifyRendered();
        return;
    }
    m_list.Clear();
    ViewBuilder(*this, camera, m_list).Build();
    m_stats.Views += 1;
    // AddQuad emits six vertices for each billboard, so 18 vertices count as 3.
    m_stats.Billboards += static_cast<int>((m_list.Billboards.size() + m_list.AdditiveBillboards.size()) / 6);
    m_stats.Outlines += static_cast<int>(m_list.Outlines.size());
    if (camera.Target) {
        // Stored before NotifyRendered, so a render callback finds this frame's picture in the
        // target.
        camera.Target->Store(m_device->DrawOffscreen(m_list));
    } else {
        m_device->Draw(m_list);
    }
    camera.NotifyRendered();
}

} // namespace engine
