/*
 * Turns a camera's transform and lens fields into view and projection matrices, and converts
 * between screen pixels and world space with them. All pixel sizes come from the render target if
 * one is set, otherwise from the renderer, so aspect and conversions follow whichever surface is
 * drawn. Matrices are computed afresh on each call, so changed fields count at once.
 */
#include "engine/render/Camera.h"

#include "engine/assets/FieldVisitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    Renderer* renderer = world ? world->FindService<Renderer>() : nullptr;
    return renderer ? renderer->MainCamera() : nullptr;
}

// Target is not visited, so a visitor sees only the lens, clearing and order settings.
void Camera::Describe(FieldVisitor& v) {
    v.Field("FieldOfView", FieldOfView);
    v.Field("NearClip", NearClip);
    v.Field("FarClip", FarClip);
    v.Field("ClearMode", ClearMode);
    v.Field("BackgroundColor", BackgroundColor);
    v.Field("Depth", Depth);
}

int Camera::PixelWidth() const {
    return Target ? Target->Width() : GetWorld().Service<Renderer>().Width();
}

int Camera::PixelHeight() const {
    return Target ? Target->Height() : GetWorld().Service<Renderer>().Height();
}

float Camera::Aspect() const {
    // The height is raised to at least 1 to avoid dividing by zero.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is left out, so a scaled transform does not distort the view. An unrotated camera at z
    // = -10 sees the world origin at view z = 10.
    const Matrix4 pose =
        glm::translate(Matrix4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
    const Matrix4 inverse = glm::inverse(ViewProjectionMatrix());
    // Maps 0..width to -1..1: pixel 960 of 1920 gives 0.
    const float x = 2.0f * pixel.x / static_cast<float>(PixelWidth()) - 1.0f;
    const float y = 2.0f * pixel.y / static_cast<float>(PixelHeight()) - 1.0f;
    Vector4 nearPoint = inverse * Vector4(x, y, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(x, y, 1.0f, 1.0f);
    // Unprojected points are homogeneous and become positions only after dividing by w.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(Vector3(nearPoint), Vector3(farPoint - nearPoint));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.0f);
    const float depth = (ViewMatrix() * Vector4(world, 1.0f)).z;
    // Keeps points level with the camera from dividing by zero; behind it w stays negative, so
    // callers should check z.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(PixelWidth()),
            (clip.y / w * 0.5f + 0.5f) * static_cast<float>(PixelHeight()), depth};
}

int Camera::AddRenderCallback(std::function<void(Camera&)> callback) {
    m_callbacks.push_back(
        {m_nextCallbackId, std::make_shared<std::function<void(Camera&)>>(std::move(callback))});
    return m_nextCallbackId++;
}

void Camera::RemoveRenderCallback(int id) {
    std::erase_if(m_callbacks, [id](const Callback& callback) { return callback.Id == id; });
}

void Camera::NotifyRendered() {
    for (size_t i = 0; i < m_callbacks.size(); ++i) {
        // The copied pointer keeps the closure alive if it removes itself, and indexing survives
        // the vector growing.
        auto call = m_callbacks[i].Call; // a callback may add or remove callbacks
        World::Guard("camera render callback", [&] { (*call)(*this); });
    }
}

} // namespace engine
