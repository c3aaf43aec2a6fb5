#include "UiWorld.h"

#include "engine/platform/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGlPass.h"

#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Mesa keeps a few blocks from its context until the process ends, which the leak checker cannot tell
// from ours; the code under test here also runs in the headless tests, which the checker does watch.
void IgnoreDriverAllocations(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    ignore ? __lsan_disable() : __lsan_enable();
#else
    (void)ignore;
#endif
}

// Draws through Mesa's software OpenGL on SDL's offscreen driver: no display server needed.
class UiGlPassTest : public UiWorld {
protected:
    void SetUp() override {
        IgnoreDriverAllocations(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            m_window =
                std::make_unique<engine::Window>(engine::WindowSettings{"UI pass", 320, 180, false, false});
            Renderer().SetDevice(engine::CreateGlRenderDevice());
            engine::InstallUiGlPass(*TheWorld);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL here: " << e.what();
        }
        SetScreen(320, 180);
    }
    void TearDown() override {
        engine::RemoveUiGlPass(*TheWorld);
        Renderer().SetDevice(std::make_unique<engine::NullRenderDevice>());
        m_window.reset();
        IgnoreDriverAllocations(false);
    }
    engine::Renderer& Renderer() { return TheWorld->Service<engine::Renderer>(); }

private:
    std::unique_ptr<engine::Window> m_window;
};

TEST_F(UiGlPassTest, DrawsImagesTextAndARealBlurOverTheFrame) {
    auto& canvas = MakeCanvas("Canvas");
    Place("Red", canvas, {0, 0}, {160, 180}).GetGameObject().AddComponent<engine::UiImage>().Color = {1, 0, 0,
                                                                                                      1};
    auto& label = Place("Label", canvas, {200, 100}, {100, 60}).GetGameObject().AddComponent<engine::Text>();
    label.Content = "HI";
    label.FontSize = 48;
    auto& blur = Place("Blur", canvas, {120, 0}, {80, 60}).GetGameObject().AddComponent<engine::BlurPanel>();
    blur.Color = {0, 0, 0, 0.5f};
    Frames(1);
    const engine::Image shot = Renderer().ReadScreen();
    ASSERT_EQ(shot.Width, 320);

    EXPECT_GT(shot.Pixel(40, 120).r, 0.95f) << "the red image";
    EXPECT_LT(shot.Pixel(280, 20).r, 0.05f) << "nothing drawn there";
    float brightest = 0.0f;
    for (int x = 200; x < 300; ++x) {
        for (int y = 100; y < 160; ++y) {
            brightest = std::max(brightest, shot.Pixel(x, y).g);
        }
    }
    EXPECT_GT(brightest, 0.9f) << "white glyphs";
    // Under the panel the red edge at x = 160 is smeared both ways and dimmed by half.
    EXPECT_GT(shot.Pixel(164, 30).r, 0.03f);
    EXPECT_LT(shot.Pixel(156, 30).r, 0.49f);
    EXPECT_GT(shot.Pixel(130, 30).r, 0.4f);
    EXPECT_GT(shot.Pixel(130, 90).r, 0.95f) << "above the panel the red is untouched";
}

} // namespace
