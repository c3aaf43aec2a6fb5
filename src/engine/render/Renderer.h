#pragma once

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class SpriteRenderer;
class TrailRenderer;

struct RenderStats {
    int Views = 0;
    int MeshesDrawn = 0;  // inside a camera's view
    int MeshesCulled = 0; // enabled but outside every view
    int ShadowCasters = 0;
    int Particles = 0; // live, simulated
    int Billboards = 0;
    int Outlines = 0;
};

// The world's renderer: keeps the drawable components, simulates particles and trails, culls and sorts
// each camera's view at the render phase and hands it to the device.
class Renderer : public WorldService {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    explicit Renderer(World& world);
    ~Renderer() override;

    // Starts with the null device; the window swaps in the OpenGL one.
    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *m_device; }

    // The drawable surface in pixels (the window's drawable size, or a chosen size headless).
    void SetSurfaceSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // How much the views cost to draw (the UI always draws at full size).
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const { return m_quality; }
    // While suspended (a minimised window) the scene still simulates but nothing is drawn.
    void SetSuspended(bool suspended) { m_suspended = suspended; }
    // Headless runs show nothing, so they skip building the views of the cameras that draw to the screen;
    // particles and trails still simulate, pictures for offscreen targets are still drawn, and every
    // camera's render callbacks still run. On by default.
    void SetScreenViewsBuilt(bool built) { m_screenViewsBuilt = built; }

    // The picture as drawn so far this frame: call it from a camera's render callback or at the end of
    // the frame, before the window shows it.
    Image ReadScreen() { return m_device->ReadPixels(); }
    const RenderStats& Stats() const { return m_stats; }

    // Runs after every camera's view each frame, in the order added: the UI draws itself here.
    using Overlay = Delegate<void(RenderDevice&)>;
    void AddOverlay(const Overlay& draw) { m_overlays += draw; }
    void RemoveOverlay(const Overlay& draw) { m_overlays -= draw; }

    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return m_cameras; }

    // The render phase; public so benchmarks can draw without the rest of the frame.
    void RenderFrame();

    // The active systems, trails and lines, for whoever has to move their world-space points.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return m_particles; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return m_trails; }
    const std::vector<LineRenderer*>& LineRenderers() const { return m_lines; }

    void Track(MeshRenderer& c) { m_meshes.push_back(&c); }
    void Untrack(MeshRenderer& c) { std::erase(m_meshes, &c); }
    void Track(Camera& c) { m_cameras.push_back(&c); }
    void Untrack(Camera& c) { std::erase(m_cameras, &c); }
    void Track(DirectionalLight& c) { m_lights.push_back(&c); }
    void Untrack(DirectionalLight& c) { std::erase(m_lights, &c); }
    void Track(RenderSettings& c) { m_settings.push_back(&c); }
    void Untrack(RenderSettings& c) { std::erase(m_settings, &c); }
    void Track(SpriteRenderer& c) { m_sprites.push_back(&c); }
    void Untrack(SpriteRenderer& c) { std::erase(m_sprites, &c); }
    void Track(ParticleSystem& c) { m_particles.push_back(&c); }
    void Untrack(ParticleSystem& c) { std::erase(m_particles, &c); }
    void Track(TrailRenderer& c) { m_trails.push_back(&c); }
    void Untrack(TrailRenderer& c) { std::erase(m_trails, &c); }
    void Track(LineRenderer& c) { m_lines.push_back(&c); }
    void Untrack(LineRenderer& c) { std::erase(m_lines, &c); }

private:
    friend class ViewBuilder;

    void Simulate();
    void FollowOriginShift(Vector3 offset);
    void DrawCamera(Camera& camera);

    World& m_world;
    std::unique_ptr<RenderDevice> m_device;
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    bool m_suspended = false;
    RenderQuality m_quality;
    bool m_screenViewsBuilt = true;
    RenderStats m_stats;
    RenderList m_list;
    HandlerList<void(RenderDevice&)> m_overlays;
    std::vector<Camera*> m_drawOrder;
    std::vector<std::pair<float, ParticleSystem*>> m_blendedSystems; // scratch for far-to-near order

    std::vector<MeshRenderer*> m_meshes;
    std::vector<Camera*> m_cameras;
    std::vector<DirectionalLight*> m_lights;
    std::vector<RenderSettings*> m_settings;
    std::vector<SpriteRenderer*> m_sprites;
    std::vector<ParticleSystem*> m_particles;
    std::vector<TrailRenderer*> m_trails;
    std::vector<LineRenderer*> m_lines;
};

} // namespace engine
