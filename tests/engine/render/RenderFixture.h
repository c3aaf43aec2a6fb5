/*
 * Gives the render tests a world with a null device in its renderer, and helpers to place cameras
 * and boxes and read the draws. A test builds its scene, runs a frame and then looks at Drawn().
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "support/HeadlessWorld.h"

// A headless world whose renderer draws into a null device the test can read back.
class RenderFixture : public HeadlessWorld {
protected:
    RenderFixture() {
        auto device = std::make_unique<engine::NullRenderDevice>();
        // The renderer takes ownership on the next line, so this plain pointer is kept for reading
        // and is valid only while the renderer holds the device.
        Device = device.get();
        Render().SetDevice(std::move(device));
    }

    engine::Renderer& Render() { return TheWorld->Service<engine::Renderer>(); }

    // At the origin looking along +z unless placed otherwise.
    engine::Camera& AddCamera(engine::Vector3 position = {0, 0, 0}, engine::Vector3 euler = {0, 0, 0}) {
        engine::GameObject& object = Create("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<engine::Camera>();
    }

    engine::MeshRenderer& AddBox(engine::Vector3 position, const std::string& name = "Box") {
        engine::GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>();
    }

    const engine::RenderList& Drawn() const { return Device->LastList(); }

    engine::NullRenderDevice* Device = nullptr;
};
