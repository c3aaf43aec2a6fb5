/*
 * Renders a single frame holding an image, a label and a blur panel, reads the screen back and
 * checks chosen pixels of each.
 */
#include "GlUiWorld.h"

#include "engine/ui/BlurPanel.h"
#include "engine/ui/Text.h"

namespace {

class UiGlPassTest : public GlUiWorld {};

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
    // Where the strokes fall depends on the font, so the label's whole box is searched for one
    // fully covered pixel. Nothing else is placed there.
    float brightest = 0.0f;
    for (int x = 200; x < 300; ++x) {
        for (int y = 100; y < 160; ++y) {
            brightest = std::max(brightest, shot.Pixel(x, y).g);
        }
    }
    EXPECT_GT(brightest, 0.9f) << "white glyphs";
    // Under the panel the red edge at x = 160 is smeared both ways and dimmed by half.
    EXPECT_GT(shot.Pixel(164, 30).r, 0.03f);
    // Halved but not blurred, the red here would be 0.5, so less than 0.49 shows that the dark
    // side has bled in. At x = 130, 30 pixels from the edge, nearly the full half remains.
    EXPECT_LT(shot.Pixel(156, 30).r, 0.49f);
    EXPECT_GT(shot.Pixel(130, 30).r, 0.4f);
    EXPECT_GT(shot.Pixel(130, 90).r, 0.95f) << "above the panel the red is untouched";
}

} // namespace
