/*
 * Checks that a widget can show what a separate camera sees, from the camera's render target to
 * the texture the widget puts on screen. One templated fixture builds the same scene over two
 * worlds: the OpenGL one, where real pixels are read back, and the plain one, where sizes and
 * version counters are compared. Changes to the widget's look or place need frames to run before
 * they are checked, since target and texture are brought up to date as frames pass.
 */
#include "GlUiWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/CameraImage.h"

namespace {

using engine::Vector2;

// A red box in front of a camera that clears to blue, shown by a preview widget.
template <class World> class CameraScene : public World {
protected:
    // Builds camera, box, canvas and widget in one go and leaves the camera in the Camera field,
    // so a test can follow both ends of the copy.
    engine::CameraImage& MakePreview(Vector2 min, Vector2 size, float canvasScale = 1.0f) {
        engine::GameObject& eye = this->Create("PreviewCamera");
        eye.GetTransform().SetPosition({0, 0, -5});
        Camera = &eye.AddComponent<engine::Camera>();
        Camera->ClearMode = engine::CameraClear::SolidColor;
        Camera->BackgroundColor = {0, 0, 1, 1};
        engine::GameObject& box = this->Create("Car");
        box.AddComponent<engine::MeshRenderer>().Material.Color = {1, 0, 0, 1};
        auto& canvas = this->MakeCanvas("Canvas");
        canvas.ConstantScale = canvasScale;
        // The template keyword is needed since Place comes from a base class that depends on
        // World; without it the compiler would read the < as less-than.
        auto& preview = this->Place("Preview", canvas, min, size)
                            .GetGameObject()
                            .template AddComponent<engine::CameraImage>();
        preview.Source = Camera;
        return preview;
    }

    engine::Camera* Camera = nullptr;
};

class CameraImageGlTest : public CameraScene<GlUiWorld> {};

TEST_F(CameraImageGlTest, TheCamerasViewIsDrawnIntoThePreviewAtItsPixelSize) {
    engine::CameraImage& preview = MakePreview({160, 20}, {120, 140});
    Frames(3);
    ASSERT_TRUE(preview.Texture);
    const engine::Image picture = preview.Texture->ToImage();
    ASSERT_EQ(picture.Width, 120);
    ASSERT_EQ(picture.Height, 140);
    const engine::Color middle = picture.Pixel(60, 70);
    EXPECT_GT(middle.r, 0.3f) << "the red box in the middle, shaded";
    EXPECT_LT(middle.b, 0.2f);
    EXPECT_GT(picture.Pixel(2, 2).b, 0.95f) << "the camera's background at the corner";

    const engine::Image shot = Renderer().ReadScreen();
    // The widget starts at (160, 20), so its centre pixel (60, 70) lands at (220, 90) on screen.
    EXPECT_NEAR(shot.Pixel(220, 90).r, middle.r, 0.02f) << "the preview on screen shows the box";
    EXPECT_GT(shot.Pixel(163, 23).b, 0.95f);
    EXPECT_LT(shot.Pixel(100, 90).b, 0.05f) << "the screen's own view is not the preview's";
    EXPECT_LT(shot.Pixel(100, 90).r, 0.05f);
}

class CameraImageTest : public CameraScene<UiWorld> {};

TEST_F(CameraImageTest, ThePictureFollowsTheWidgetsSizeInPixelsAndLetsTheMainCameraBe) {
    engine::CameraImage& preview = MakePreview({0, 0}, {100, 50}, 2.0f);
    // 100x50 units on a canvas scale of 2 ask for 200x100 pixels.
    Frames(2);
    ASSERT_TRUE(Camera->Target);
    EXPECT_EQ(Camera->Target->Width(), 200);
    EXPECT_EQ(Camera->Target->Height(), 100);
    EXPECT_FLOAT_EQ(Camera->Aspect(), 2.0f);
    EXPECT_EQ(engine::Camera::Main(), nullptr) << "a preview camera is not the player's view";

    preview.GetComponent<engine::RectTransform>()->SizeDelta = {60, 60};
    preview.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f}); // a pop does not resize the picture
    Frames(2);
    // 60 units times 2; had the 1.5 local scale counted, it would be 180.
    EXPECT_EQ(Camera->Target->Width(), 120);
    EXPECT_EQ(preview.Texture->Width(), 120);

    preview.GetGameObject().SetActive(false);
    // No frame runs in between, so deactivating must itself let go of the target.
    EXPECT_FALSE(Camera->Target) << "a hidden preview stops drawing";
}

TEST_F(CameraImageTest, ThePictureIsCopiedOnlyWhileThePreviewShows) {
    engine::CameraImage& preview = MakePreview({0, 0}, {100, 50});
    preview.Color.a = 0.0f;
    Frames(3);
    ASSERT_TRUE(Camera->Target);
    EXPECT_GT(Camera->Target->Version(), 0u) << "the camera draws";
    EXPECT_FALSE(preview.Texture) << "a clear preview copies nothing";

    preview.Color.a = 1.0f;
    Frames(1);
    ASSERT_TRUE(preview.Texture);
    const std::uint64_t shown = preview.Texture->Version();
    Frames(1);
    EXPECT_GT(preview.Texture->Version(), shown) << "a new picture each frame while it shows";

    preview.GetComponent<engine::RectTransform>()->AnchoredPosition = {-500, 0}; // off the screen
    // One frame lets the move take effect before the baseline version is read.
    Frames(1);
    const std::uint64_t offScreen = preview.Texture->Version();
    Frames(2);
    EXPECT_EQ(preview.Texture->Version(), offScreen);
    preview.GetComponent<engine::RectTransform>()->AnchoredPosition = {0, 0};
    Frames(1);
    EXPECT_GT(preview.Texture->Version(), offScreen) << "back in view, the latest picture";
}

} // namespace
