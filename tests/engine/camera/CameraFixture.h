/*
 * Sets up a headless world for the camera tests, with one main camera steered by a CameraBrain.
 * Tests add virtual cameras through the helper and read the outcome from the main camera, not from
 * the virtual ones.
 */
#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include "support/HeadlessWorld.h"

#include <glm/geometric.hpp>

#include <string>

namespace engine::camera_test {

// A world with a main camera run by a brain, and helpers to place virtual cameras.
class CameraFixture : public HeadlessWorld {
protected:
    CameraFixture() {
        GameObject& main = Create("Main Camera");
        main.SetTag("MainCamera");
        MainCamera = &main.AddComponent<Camera>();
        // Sits on the same object as the Camera, so the brain's transform, which Shown reads, is
        // the main camera's place in the world.
        Brain = &main.AddComponent<CameraBrain>();
    }

    VirtualCamera& AddVirtualCamera(const std::string& name, Vector3 position, float fieldOfView = 60.0f,
                                    GameObject* parent = nullptr) {
        GameObject& object = Create(name, parent);
        object.GetTransform().SetPosition(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.FieldOfView = fieldOfView;
        return camera;
    }

    Vector3 Shown() const { return Brain->GetTransform().Position(); }
    float ShownFieldOfView() const { return MainCamera->FieldOfView; }

    Camera* MainCamera = nullptr;
    CameraBrain* Brain = nullptr;
};

// Compares by straight-line distance, so the tolerance covers the whole vector and not each axis
// by itself.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what = "") {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

} // namespace engine::camera_test
