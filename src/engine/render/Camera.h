#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderList.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RenderTarget;

// Looks along its transform's +z with +y up. Cameras draw in Depth order, lowest first.
class Camera : public RenderComponent<Camera> {
    ENGINE_COMPONENT(Camera)

public:
    float FieldOfView = 60.0f; // vertical, degrees
    float NearClip = 0.3f;     // units
    float FarClip = 1000.0f;   // units
    CameraClear ClearMode = CameraClear::Sky;
    engine::Color BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int Depth = 0;
    // Set, the camera draws into this picture at its size instead of onto the screen.
    std::shared_ptr<RenderTarget> Target;

    // The enabled camera tagged "MainCamera", or else the first enabled camera; nullptr when there is none.
    static Camera* Main();

    void Describe(FieldVisitor& v) override;

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixels with (0, 0) at the bottom-left, as input reports them; the ray starts on the near plane.
    Ray ScreenPointToRay(Vector2 pixel) const;
    // x, y in pixels from the bottom-left; z is the distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Called after this camera's view is drawn each frame, while the picture is still on screen.
    int AddRenderCallback(std::function<void(Camera&)> callback);
    void RemoveRenderCallback(int id);
    void NotifyRendered();

private:
    struct Callback {
        int Id;
        std::shared_ptr<std::function<void(Camera&)>> Call; // shared: running one copies no closure
    };
    std::vector<Callback> m_callbacks;
    int m_nextCallbackId = 1;
};

} // namespace engine
