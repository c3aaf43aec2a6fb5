#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"

#include <cstdint>

namespace engine {

class Camera;

// A 3D view inside the UI (the shop's vehicle, a level's preview): Source draws into a picture at this
// widget's size in screen pixels, and the widget shows it. The picture follows the widget when the
// layout resizes it; its scale and rotation tweens do not make a new one.
class CameraImage : public RawImage {
    ENGINE_COMPONENT(CameraImage)

public:
    Ref<engine::Camera> Source;

    void Describe(FieldVisitor& v) override;
    void OnDisable() override;
    void Populate(UiMesh& mesh) override;

private:
    void FollowSize(Vector2 pixels);
    void ShowLatest();

    std::uint64_t m_shownVersion = 0;
};

} // namespace engine
