/*
 * Covers reading the rendered screen into an image and carrying images through PNG encoding, files
 * and decoding. Images hold three bytes per pixel with the bottom row first, while PNG stores the
 * top row first, so the rows must be turned over on the way out and back again. One test reads the
 * file with stb directly, because a round trip alone would not notice if both directions left out
 * the flip.
 */
#include "RenderFixture.h"

#include "engine/render/Png.h"

#include <stb/stb_image.h>

#include <filesystem>

using namespace engine;

namespace {

// Red grows with x and green with y, so swapped rows or columns change the picture. Both sizes
// must be at least 2, since each is reduced by one and divided by.
Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y,
                           {static_cast<float>(x) / float(width - 1),
                            static_cast<float>(y) / float(height - 1), 0.5f, 1.0f});
        }
    }
    return image;
}

class CaptureTest : public RenderFixture {};

TEST_F(CaptureTest, ReadingTheScreenGivesAnRgbImageOfTheSurfaceSize) {
    Camera& camera = AddCamera();
    camera.ClearMode = CameraClear::SolidColor;
    camera.BackgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Render().SetSurfaceSize(1080, 1920);
    Image captured;
    // The screen is read from inside the frame, through the camera's callback. The image is
    // captured by reference and so must outlive that frame.
    camera.AddRenderCallback([&](Camera&) { captured = Render().ReadScreen(); });
    Frames(1);
    EXPECT_EQ(captured.Width, 1080);
    EXPECT_EQ(captured.Height, 1920);
    EXPECT_EQ(captured.Rgb.size(), 1080u * 1920u * 3u);
    EXPECT_EQ(captured.Pixel(0, 0), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(CaptureTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    const Image original = Gradient(37, 21); // odd width: rows are not 4-byte aligned
    const std::vector<std::uint8_t> png = EncodePng(original);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
    const Image decoded = DecodePng(png);
    EXPECT_EQ(decoded.Width, 37);
    EXPECT_EQ(decoded.Height, 21);
    EXPECT_EQ(decoded.Rgb, original.Rgb);
}

TEST_F(CaptureTest, PngFileHasTheTopRowFirst) {
    // Images keep the bottom row first, as the screen is read; the file must still show them upright.
    Image image(2, 2, {0, 0, 0, 1});
    image.SetPixel(0, 1, {1, 1, 1, 1}); // top-left is white
    const auto file = std::filesystem::temp_directory_path() / "heatrun_capture_rows.png";
    WritePng(file, image);
    int width = 0, height = 0, channels = 0;
    // The setting is kept per thread, so it is switched off here to get the rows in file order.
    stbi_set_flip_vertically_on_load_thread(0);
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 255); // the file's first row is the top
    // Two pixels of three bytes fill the first row, so index 6 is where the second row starts.
    EXPECT_EQ(pixels[6], 0);
    stbi_image_free(pixels);
    EXPECT_EQ(ReadPng(file).Rgb, image.Rgb);
    std::filesystem::remove(file);
}

TEST_F(CaptureTest, BadInputGivesErrorsThatSayWhat) {
    EXPECT_THROW(EncodePng(Image{}), std::invalid_argument);
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_THROW(DecodePng(junk), std::runtime_error);
    try {
        WritePng("/nonexistent-folder/shot.png", Gradient(4, 4));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The message must name the path, so a failed save can be traced to its file.
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/shot.png"), std::string::npos);
    }
    try {
        ReadPng("/nonexistent-folder/shot.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("shot.png"), std::string::npos);
    }
}

} // namespace
