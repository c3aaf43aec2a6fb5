/*
 * Checks that a mask shaped by a sprite limits both what a touch can reach and what is drawn. A
 * shared template builds the same portrait in either of two worlds: one is asked for raycasts and
 * its draw list, the other for rendered pixels. Both compare points inside the circle with corners
 * of the square around it.
 */
#include "GlUiWorld.h"

#include "engine/ui/SpriteMask.h"
#include "engine/ui/UiPointer.h"

namespace {

using engine::Vector2;

// A round portrait: a circle mask 200 pixels across at (100, 20) over a red square that fills it.
template <class World> class RoundPortrait : public World {
protected:
    engine::Button& MakePortrait() {
        // World is a template parameter, so inherited members need this-> to be found.
        auto& canvas = this->MakeCanvas("Canvas");
        auto& frame = this->Place("Frame", canvas, {100, 20}, {140, 140});
        auto& shape = frame.GetGameObject().template AddComponent<engine::UiImage>();
        shape.Sprite = "Builtin/Circle";
        shape.Color.a = 0.0f; // the shape only, not drawn
        // Keeps the mask's own image from answering touches, so a hit can only be the picture.
        shape.RaycastTarget = false;
        frame.GetGameObject().template AddComponent<engine::SpriteMask>();
        engine::Button& picture = this->MakeButton("Picture", frame, {0, 0}, {140, 140});
        picture.template GetComponent<engine::UiImage>()->Color = {1, 0, 0, 1};
        return picture;
    }
};

class SpriteMaskTest : public RoundPortrait<UiWorld> {};

TEST_F(SpriteMaskTest, TouchesOutsideTheShapeMissWhatIsBelowIt) {
    MakePortrait();
    Frames(1);
    engine::GameObject* centre = Ui().Raycast({170, 90});
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Name(), "Picture");
    // The circle is centred on (170, 90) with a radius of 70; this corner point is about 93 away.
    EXPECT_EQ(Ui().Raycast({104, 24}), nullptr) << "the square's corner lies outside the circle";
    EXPECT_EQ(Ui().Raycast({236, 156}), nullptr);

    const engine::UiDrawList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Masks.size(), 1u);
    bool pictureMasked = false;
    for (const engine::UiDrawCommand& command : list.Commands) {
        // Mask is an index into list.Masks, so 0 means the single mask asserted above.
        pictureMasked |= command.Source->GetGameObject().Name() == "Picture" && command.Mask == 0;
    }
    EXPECT_TRUE(pictureMasked);
    EXPECT_GT(list.Masks[0].CoverageAt({170, 90}), 0.99f);
    EXPECT_EQ(list.Masks[0].CoverageAt({104, 24}), 0.0f);
    EXPECT_EQ(list.Masks[0].CoverageAt({400, 90}), 0.0f) << "beyond the sprite nothing shows";
}

class SpriteMaskGlTest : public RoundPortrait<GlUiWorld> {};

TEST_F(SpriteMaskGlTest, OnlyTheShapeOfTheMaskIsDrawn) {
    MakePortrait();
    Frames(1);
    const engine::Image shot = Renderer().ReadScreen();
    EXPECT_GT(shot.Pixel(170, 90).r, 0.95f) << "the middle of the portrait";
    // 60 above the centre, so still within the radius of 70.
    EXPECT_GT(shot.Pixel(170, 150).r, 0.9f) << "near the top of the circle";
    EXPECT_LT(shot.Pixel(104, 24).r, 0.05f) << "a corner of the square, outside the circle";
    EXPECT_LT(shot.Pixel(236, 156).r, 0.05f);
}

} // namespace
