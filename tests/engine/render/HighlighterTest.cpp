/*
 * Checks that a highlighter outlines the meshes of its object and its children, and that the
 * manager can switch, reset and refresh those outlines for all highlighters. Each test builds a
 * small car, runs a frame so the renderers are collected, changes something and runs further
 * frames. Results are read mostly from the outlines recorded for the drawn frame, so a change
 * shows only after the next frame.
 */
#include "RenderFixture.h"

#include "engine/render/HighlightManager.h"
#include "engine/render/Highlighter.h"

using namespace engine;

namespace {

class HighlighterTest : public RenderFixture {
protected:
    // A car of three meshes (one on a grandchild) with a highlighter at its root.
    Highlighter& AddCar() {
        GameObject& car = Create("Car");
        car.GetTransform().SetPosition({0, 0, 10});
        car.AddComponent<MeshRenderer>();
        GameObject& body = Create("Body", &car);
        body.AddComponent<MeshRenderer>();
        GameObject& wheel = Create("Wheel", &body);
        wheel.AddComponent<MeshRenderer>();
        Highlighter& highlighter = car.AddComponent<Highlighter>();
        highlighter.Color = {0, 1, 0, 1};
        highlighter.Width = 4.0f;
        return highlighter;
    }
    HighlightManager& Manager() { return HighlightManager::Instance(); }
};

TEST_F(HighlighterTest, OutlinesTheMeshesOfItsObjectAndChildren) {
    AddCamera();
    AddBox({2, 0, 10}, "Bystander");
    Highlighter& highlighter = AddCar();
    Frames(1);
    EXPECT_EQ(highlighter.Renderers().size(), 3u);
    // Three parts of the car and not the bystander, which lies outside the highlighter's
    // hierarchy.
    ASSERT_EQ(Drawn().Outlines.size(), 3u);
    EXPECT_EQ(Drawn().Outlines[0].Tint, highlighter.Color);
    EXPECT_FLOAT_EQ(Drawn().Outlines[0].Width, 4.0f);
}

TEST_F(HighlighterTest, ManagerSwitchesEveryOutlineOffAndOn) {
    AddCamera();
    AddCar();
    Frames(1);
    Manager().SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Drawn().Outlines.empty());
    Manager().SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Drawn().Outlines.size(), 3u);
}

TEST_F(HighlighterTest, ResetForgetsRenderersUntilRefreshCollectsTheCurrentOnes) {
    AddCamera();
    Highlighter& highlighter = AddCar();
    Frames(1);
    // The frame after the reset must not collect the renderers again by itself; only the refresh
    // below does that.
    Manager().ResetAll();
    Frames(1);
    EXPECT_TRUE(highlighter.Renderers().empty());
    EXPECT_TRUE(Drawn().Outlines.empty());
    // A part added meanwhile is picked up by the refresh; a part switched off is not.
    Create("Spoiler", &highlighter.GetGameObject()).AddComponent<MeshRenderer>();
    // The count comes out at three again, but for other parts: the spoiler joins and the wheel
    // leaves.
    highlighter.GetTransform().Find("Body/Wheel")->GetGameObject().SetActive(false);
    Manager().RefreshRenderers();
    Frames(1);
    EXPECT_EQ(highlighter.Renderers().size(), 3u);
    EXPECT_EQ(Drawn().Outlines.size(), 3u);
}

TEST_F(HighlighterTest, DestroyedPartsDropOutWithoutARefresh) {
    AddCamera();
    Highlighter& highlighter = AddCar();
    Frames(1);
    // The wheel is a child of the body and goes with it, so only the mesh on the car's root
    // remains.
    TheWorld->Destroy(highlighter.GetTransform().Find("Body")->GetGameObject());
    Frames(2);
    EXPECT_EQ(Drawn().Outlines.size(), 1u);
}

TEST_F(HighlighterTest, DepthMaskDecidesWhetherOutlinesHideBehindThings) {
    AddCamera();
    AddCar();
    Manager().SetDepthMask(false);
    Frames(1);
    EXPECT_FALSE(Drawn().OutlinesDepthTested);
    Manager().SetDepthMask(true);
    Frames(1);
    EXPECT_TRUE(Drawn().OutlinesDepthTested);
}

TEST_F(HighlighterTest, ADisabledHighlighterDrawsNothing) {
    AddCamera();
    Highlighter& highlighter = AddCar();
    Frames(1);
    highlighter.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Drawn().Outlines.empty());
    // Disabling must also take the highlighter out of the manager's list, not merely hide its
    // outlines.
    EXPECT_TRUE(Manager().Highlighters().empty());
}

} // namespace
