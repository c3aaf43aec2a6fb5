/*
 * Checks the list of triangles and commands that the UI system builds from a tree of canvases and
 * graphics. Tests set up widgets, have the list built and look at which graphics produced
 * commands, in what order, with which texture, colour and vertices. Commands refer to ranges of
 * one shared vertex array, and their Source ties them back to the graphic, which is how the
 * helpers find and measure them. A change to a widget shows up after the next build, so a result
 * that must outlive a rebuild is copied out first.
 */
#include "UiWorld.h"

#include "support/TempAssets.h"

#include "engine/render/Png.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <cmath>

using engine::Color;
using engine::UiDrawCommand;
using engine::Vector2;
using ::testing::HasSubstr;

namespace {

class DrawListTest : public UiWorld {
protected:
    engine::UiImage& MakeImage(const std::string& name, engine::Component& parent, Vector2 min, Vector2 size,
                               Color color = {}) {
        auto& image = Place(name, parent, min, size).GetGameObject().AddComponent<engine::UiImage>();
        image.Color = color;
        return image;
    }

    // The commands drawn for one graphic, in order.
    std::vector<const UiDrawCommand*> CommandsOf(const engine::UiDrawList& list,
                                                 const engine::Graphic& graphic) {
        // Pointers rather than copies, so they hold only until the list's commands change. An
        // empty result means the graphic was left out, and a graphic may own several commands, as
        // a blur panel does.
        std::vector<const UiDrawCommand*> found;
        for (const UiDrawCommand& command : list.Commands) {
            if (command.Source == &graphic) {
                found.push_back(&command);
            }
        }
        return found;
    }

    // Screen area covered by a graphic's triangles.
    static float Area(const engine::UiDrawList& list, const UiDrawCommand& command) {
        // Every three vertices form one triangle, whose area is half the cross product of two of
        // its sides. Taking the absolute value keeps triangles of opposite winding from cancelling
        // out. A 400x300 rectangle gives two triangles of 60000 each, 120000 together; overlapping
        // triangles would count twice.
        float area = 0.0f;
        for (std::uint32_t i = command.FirstVertex; i < command.FirstVertex + command.VertexCount; i += 3) {
            const Vector2 a = list.Vertices[i].Position;
            const Vector2 b = list.Vertices[i + 1].Position;
            const Vector2 c = list.Vertices[i + 2].Position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

TEST_F(DrawListTest, ASimpleCanvasDrawsParentsBeforeChildrenInTheirColours) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeImage("Panel", canvas, {100, 50}, {400, 300}, {0.1f, 0.2f, 0.3f, 0.9f});
    auto& icon = MakeImage("Icon", panel, {10, 20}, {64, 64}, {1, 0, 0, 1});
    icon.Sprite = "Builtin/Heart";
    auto& hidden = MakeImage("Hidden", panel, {0, 0}, {10, 10});
    hidden.GetGameObject().SetActive(false);
    auto& disabled = MakeImage("Disabled", panel, {0, 0}, {10, 10});
    disabled.SetEnabled(false);

    const engine::UiDrawList& list = Ui().BuildDrawList();
    ExpectWellFormed(list);
    EXPECT_EQ(list.Width, 1280);
    EXPECT_EQ(list.Height, 720);
    ASSERT_EQ(list.Commands.size(), 2u);
    const UiDrawCommand& back = list.Commands[0];
    const UiDrawCommand& front = list.Commands[1];
    EXPECT_EQ(back.Source, &panel);
    EXPECT_EQ(back.Texture, nullptr) << "no sprite: a plain rectangle";
    EXPECT_EQ(back.VertexCount, 6u);
    EXPECT_FLOAT_EQ(Area(list, back), 400.0f * 300.0f);
    EXPECT_EQ(front.Source, &icon);
    ASSERT_NE(front.Texture, nullptr);
    EXPECT_EQ(front.Texture->Width(), 128);
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list.Vertices[back.FirstVertex + i].Color, panel.Color);
        const engine::UiVertex& vertex = list.Vertices[front.FirstVertex + i];
        EXPECT_EQ(vertex.Color, icon.Color);
        // The icon's offset adds to the panel's: x runs from 100 + 10 to 110 + 64, y from 50 + 20
        // to 70 + 64.
        EXPECT_TRUE(vertex.Position.x == 110.0f || vertex.Position.x == 174.0f) << vertex.Position.x;
        EXPECT_TRUE(vertex.Position.y == 70.0f || vertex.Position.y == 134.0f) << vertex.Position.y;
        EXPECT_EQ(vertex.Uv.x, vertex.Position.x == 110.0f ? 0.0f : 1.0f);
    }
}

TEST_F(DrawListTest, CanvasesDrawInSortingOrder) {
    auto& top = MakeCanvas("Top", 5);
    auto& topImage = MakeImage("Image", top, {0, 0}, {10, 10});
    auto& bottom = MakeCanvas("Bottom", -1);
    auto& bottomImage = MakeImage("Image", bottom, {0, 0}, {10, 10});
    auto& nested = Create("Nested", &top.GetGameObject()).AddComponent<engine::Canvas>();
    auto& nestedImage = MakeImage("Image", nested, {0, 0}, {10, 10});
    nested.SortingOrder = -5; // no effect: it draws inside its parent

    const auto& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Commands.size(), 3u);
    // Bottom's -1 comes before Top's 5. The nested canvas follows its parent's own image despite
    // its -5, since it is still part of Top.
    EXPECT_EQ(list.Commands[0].Source, &bottomImage);
    EXPECT_EQ(list.Commands[1].Source, &topImage);
    EXPECT_EQ(list.Commands[2].Source, &nestedImage);

    nested.OverrideSorting = true; // now it sorts on its own, below both
    const auto& sorted = Ui().BuildDrawList();
    EXPECT_EQ(sorted.Commands[0].Source, &nestedImage);
    EXPECT_EQ(sorted.Commands[0].SortingOrder, -5);
}

TEST_F(DrawListTest, NestedCanvasGroupAlphasMultiply) {
    auto& canvas = MakeCanvas("Canvas");
    auto& outer = Place("Outer", canvas, {0, 0}, {100, 100});
    outer.GetGameObject().AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
    auto& inner = Place("Inner", outer, {0, 0}, {100, 100});
    auto& innerGroup = inner.GetGameObject().AddComponent<engine::CanvasGroup>();
    innerGroup.Alpha = 0.4f;
    auto& image = MakeImage("Image", inner, {0, 0}, {50, 50}, {1, 1, 1, 0.5f});

    // Both groups and the image's own alpha multiply: 0.5 * 0.4 * 0.5 = 0.1. AlphaAt counts the
    // groups alone, hence 0.2 on the next line.
    EXPECT_FLOAT_EQ(Ui().BuildDrawList().Vertices.at(0).Color.a, 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(image.GetGameObject()), 0.2f);
    innerGroup.IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(Ui().BuildDrawList().Vertices.at(0).Color.a, 0.4f * 0.5f);
    outer.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha = 0.0f;
    // The inner group must heed its parents again, or the outer zero would not reach the image.
    innerGroup.IgnoreParentGroups = false;
    EXPECT_TRUE(Ui().BuildDrawList().Commands.empty()) << "fully faded groups draw nothing";
}

TEST_F(DrawListTest, FillAmountDrawsThatShareOfTheImage) {
    struct Case {
        engine::FillMethod Method;
        engine::FillOrigin Origin;
        float Amount;
        float Share; // of the area drawn
    };
    // Amounts outside 0 to 1 pin the clamping at both ends: 1.7 draws the whole image, -1 draws
    // nothing.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.25f, 0.25f},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Right, 0.6f, 0.6f},
        {engine::FillMethod::Vertical, engine::FillOrigin::Bottom, 0.5f, 0.5f},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Left, 1.7f, 1.0f}, // clamped to full
        {engine::FillMethod::Horizontal, engine::FillOrigin::Left, -1.0f, 0.0f},
        // Radial fills sweep an angle; each quarter turn from an edge's middle covers a quarter.
        {engine::FillMethod::Radial360, engine::FillOrigin::Top, 0.25f, 0.25f},
        {engine::FillMethod::Radial360, engine::FillOrigin::Bottom, 0.75f, 0.75f},
        {engine::FillMethod::Radial360, engine::FillOrigin::Right, 0.5f, 0.5f},
        {engine::FillMethod::Radial360, engine::FillOrigin::Left, 1.0f, 1.0f},
    };
    auto& canvas = MakeCanvas("Canvas");
    auto& image = MakeImage("Bar", canvas, {100, 100}, {200, 100});
    image.Type = engine::ImageType::Filled;
    for (const Case& row : cases) {
        image.Method = row.Method;
        image.Origin = row.Origin;
        image.SetFillAmount(row.Amount);
        const auto& list = Ui().BuildDrawList();
        // A fill of zero may leave no command at all, so an empty list counts as no area instead
        // of being indexed.
        const float area = list.Commands.empty() ? 0.0f : Area(list, list.Commands[0]);
        EXPECT_NEAR(area, 200.0f * 100.0f * row.Share, 1.0f)
            << engine::EnumName(row.Method) << " " << row.Amount;
    }
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);

    // Clockwise from the top, the first quarter is the top-right one.
    image.Origin = engine::FillOrigin::Top;
    image.SetFillAmount(0.25f);
    for (const engine::UiVertex& vertex : Ui().BuildDrawList().Vertices) {
        // The image spans (100, 100) to (300, 200), so its centre is (200, 150) and the top-right
        // quarter lies at or beyond it on both axes.
        EXPECT_GE(vertex.Position.x, 200.0f - 1e-3f);
        EXPECT_GE(vertex.Position.y, 150.0f - 1e-3f);
    }

    // A horizontal fill from the left shows the left part of the sprite.
    image.Method = engine::FillMethod::Horizontal;
    image.Origin = engine::FillOrigin::Left;
    image.SetFillAmount(0.25f);
    float maxX = 0.0f;
    float maxU = 0.0f;
    for (const engine::UiVertex& vertex : Ui().BuildDrawList().Vertices) {
        maxX = std::max(maxX, vertex.Position.x);
        maxU = std::max(maxU, vertex.Uv.x);
    }
    // A quarter of 200 pixels past the left edge at 100 is 150. Texture coordinates stop at 0.25
    // too: the sprite is cut off, not squeezed into the smaller bar.
    EXPECT_FLOAT_EQ(maxX, 150.0f);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirCornersWhileTheMiddleStretches) {
    auto& canvas = MakeCanvas("Canvas");
    auto& image = MakeImage("Panel", canvas, {0, 0}, {300, 100});
    image.Sprite = "Builtin/RoundedRect";
    image.Type = engine::ImageType::Sliced;
    const auto& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Commands.size(), 1u);
    // Three columns by three rows of pieces, two triangles each: 54 vertices.
    EXPECT_EQ(list.Commands[0].VertexCount, 9u * 6u);
    // The bottom-left corner piece is the sprite's 24 pixel border, unstretched.
    const engine::UiVertex* corner = &list.Vertices[0];
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int i = 0; i < 6; ++i) {
        maxX = std::max(maxX, corner[i].Position.x);
        maxY = std::max(maxY, corner[i].Position.y);
    }
    EXPECT_FLOAT_EQ(maxX, 24.0f);
    EXPECT_FLOAT_EQ(maxY, 24.0f);
    // Nine pieces adding up to the full 30000 means that the middle and edges stretch to fill what
    // the corners leave.
    EXPECT_FLOAT_EQ(Area(list, list.Commands[0]), 300.0f * 100.0f);

    image.PixelsPerUnitMultiplier = 2.0f; // half-size corners
    // The border shrinks from 24 to 24 / 2 = 12. The third vertex is expected on the corner
    // piece's right edge, so this check depends on the order in which a quad's vertices are
    // written.
    EXPECT_FLOAT_EQ(Ui().BuildDrawList().Vertices[2].Position.x, 12.0f);
}

TEST_F(DrawListTest, SpritesComeFromPngFilesUnderSprites) {
    TempAssets assets;
    std::filesystem::create_directories(assets.Root() / "Sprites" / "Icons");
    engine::Image picture(4, 2, {0, 1, 0, 1});
    engine::WritePng(assets.Root() / "Sprites" / "Icons" / "Coin.png", picture);
    auto& canvas = MakeCanvas("Canvas");
    auto& coin = MakeImage("Coin", canvas, {0, 0}, {40, 20});
    coin.Sprite = "Icons/Coin";
    auto& missing = MakeImage("Missing", canvas, {0, 0}, {40, 20});
    missing.Sprite = "Icons/Nothing";

    // Two whole frames, not a single build, so that an error logged on each frame would show up
    // twice.
    Frames(2);
    const auto& list = Ui().DrawList();
    ASSERT_EQ(list.Commands.size(), 1u) << "an image without its sprite is not drawn";
    ASSERT_NE(list.Commands[0].Texture, nullptr);
    // Width 4 matches the file written above, and byte 1 is the first pixel's green channel.
    EXPECT_EQ(list.Commands[0].Texture->Width(), 4);
    EXPECT_EQ(list.Commands[0].Texture->Pixels()[1], 255) << "green";
    const auto errors = Logged.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "reported once, not every frame";
    EXPECT_THAT(errors[0], HasSubstr("Icons/Nothing"));
    EXPECT_THAT(errors[0], HasSubstr("Nothing.png"));
}

TEST_F(DrawListTest, RawImagesShowTheirTextureAndBlurPanelsFrostWhatIsBehind) {
    auto& canvas = MakeCanvas("Canvas");
    auto& shot = Place("Shot", canvas, {0, 0}, {320, 180}).GetGameObject().AddComponent<engine::RawImage>();
    shot.Texture = engine::Texture::FromImage(engine::Image(16, 9, {1, 0, 0, 1}));
    auto& blur = Place("Blur", canvas, {0, 0}, {1280, 720}).GetGameObject().AddComponent<engine::BlurPanel>();
    blur.Color = {0, 0, 0, 0.25f};

    const auto& list = Ui().BuildDrawList();
    ExpectWellFormed(list);
    // One command for the raw image and two for the blur panel: first the backdrop, then a tint in
    // the panel's own colour on top.
    ASSERT_EQ(list.Commands.size(), 3u);
    EXPECT_EQ(list.Commands[0].Texture, shot.Texture.get());
    EXPECT_EQ(list.Commands[1].Material, engine::UiMaterial::Backdrop);
    EXPECT_FLOAT_EQ(list.Vertices[list.Commands[1].FirstVertex].Color.a, 0.5f);
    EXPECT_EQ(list.Commands[2].Material, engine::UiMaterial::Picture);
    EXPECT_EQ(list.Vertices[list.Commands[2].FirstVertex].Color, blur.Color);

    blur.Color.a = 0.0f;
    EXPECT_EQ(Ui().BuildDrawList().Commands.size(), 1u) << "a clear blur panel is not there";
}

TEST_F(DrawListTest, GraphicsThatCannotChangeAPixelAreLeftOutYetStillCatchPointers) {
    auto& canvas = MakeCanvas("Canvas");
    auto& clip = Place("Clip", canvas, {600, 300}, {100, 100});
    clip.GetGameObject().AddComponent<engine::RectMask>();
    // Alpha 0 keeps the mask's own image out of the picture, yet its sprite still clips the
    // children: the rows below expect one inside to be drawn and one outside to be dropped.
    auto& shape = MakeImage("Shape", canvas, {900, 300}, {100, 100}, {1, 1, 1, 0});
    shape.Sprite = "Builtin/Circle";
    shape.GetGameObject().AddComponent<engine::SpriteMask>();
    struct Case {
        const char* Name;
        engine::Component* Parent;
        // Counted from Parent's corner, not the screen's: for the clip at x 600, a Min.x of 150
        // means 750, past its right edge at 700, while 90 gives 690 and straddles it.
        Vector2 Min;
        Vector2 Size;
        float Alpha;
        bool Drawn;
    };
    // 0.004 is just above 1/255, about 0.0039, so the faint image can still change a pixel and
    // must stay. Left of the screen, -300 + 200 ends at -100; above it, 725 starts past the height
    // of 720.
    const Case cases[] = {
        {"ClearHalfScreen", &canvas, {0, 0}, {640, 720}, 0.0f, false},
        {"Faint", &canvas, {0, 0}, {10, 10}, 0.004f, true},
        {"NoWidth", &canvas, {50, 50}, {0, 40}, 1.0f, false},
        {"NoHeight", &canvas, {50, 50}, {40, 0}, 1.0f, false},
        {"LeftOfTheScreen", &canvas, {-300, 10}, {200, 200}, 1.0f, false},
        {"AboveTheScreen", &canvas, {10, 725}, {200, 200}, 1.0f, false},
        {"AcrossTheScreensEdge", &canvas, {-100, 10}, {200, 200}, 1.0f, true},
        {"OutsideTheRectMask", &clip, {150, 0}, {40, 40}, 1.0f, false},
        {"AcrossTheRectMasksEdge", &clip, {90, 0}, {40, 40}, 1.0f, true},
        {"OutsideTheSpriteMask", &shape, {-80, 0}, {40, 40}, 1.0f, false},
        {"InsideTheSpriteMask", &shape, {30, 30}, {40, 40}, 1.0f, true},
    };
    std::vector<const engine::UiImage*> images;
    for (const Case& row : cases) {
        images.push_back(&MakeImage(row.Name, *row.Parent, row.Min, row.Size, {0.2f, 0.4f, 0.6f, row.Alpha}));
    }

    const engine::UiDrawList& list = Ui().BuildDrawList();
    ExpectWellFormed(list);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& row = cases[i];
        const auto commands = CommandsOf(list, *images[i]);
        EXPECT_EQ(!commands.empty(), row.Drawn) << row.Name;
        for (const UiDrawCommand* command : commands) {
            EXPECT_EQ(command->VertexCount, 6u) << row.Name << ": a quad in view keeps both halves";
        }
    }
    // The point lies inside the clear image's 640x720 area and no other row covers it. The null
    // check stops the test before Name() is called on nothing.
    ASSERT_NE(Ui().Raycast({320, 600}), nullptr);
    EXPECT_EQ(Ui().Raycast({320, 600})->Name(), "ClearHalfScreen") << "a clear steering half still catches";
}

TEST_F(DrawListTest, AClearTextEffectLeavesOnlyTheFace) {
    auto& canvas = MakeCanvas("Canvas");
    auto& text = Place("Label", canvas, {100, 100}, {400, 100}).GetGameObject().AddComponent<engine::Text>();
    text.Content = "HEAT";
    text.Effect = engine::TextEffect::Outline;
    // Taken as a number, since the list is built again before the comparison.
    const std::uint32_t outlined = Ui().BuildDrawList().Commands.at(0).VertexCount;
    EXPECT_EQ(outlined % 9u, 0u) << "eight outline copies and the face";
    text.EffectColor.a = 0.0f;
    const auto& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Commands.size(), 1u);
    EXPECT_EQ(list.Commands[0].VertexCount, outlined / 9u);
    // The first vertex having the text's own colour shows that it is the face that stays, not one
    // of the outline copies.
    EXPECT_EQ(list.Vertices[0].Color, text.Color);
}

} // namespace
