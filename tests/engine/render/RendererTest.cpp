/*
 * Puts cameras, boxes, lights, sprites and lines into a headless world, runs frames and checks the
 * draw lists and view parameters that reach the null device. The lists are built while a frame
 * runs, so a change to the scene needs a call to Frames before Drawn() shows it. Stats describe
 * the latest frame, while the device's counters keep adding up over the whole test. Callbacks and
 * overlays write to local variables, which shows their order relative to the views.
 */
#include "RenderFixture.h"

#include "engine/math/Rotation.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <limits>

using namespace engine;

namespace {

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, DrawsOnlyWhatTheCameraCanSee) {
    AddCamera();
    struct Case {
        const char* Name;
        Vector3 Position;
        bool Visible;
    };
    const std::vector<Case> cases = {
        {"straight ahead", {0, 0, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"far right, outside the field of view", {40, 0, 10}, false},
        {"just inside the right edge", {9, 0, 10}, true},
        {"beyond the far clip plane", {0, 0, 1200}, false},
        {"above, outside the vertical field of view", {0, 20, 10}, false},
        {"straddling the near plane", {0, 0, 0.2f}, true},
    };
    for (const Case& c : cases) {
        AddBox(c.Position, c.Name);
    }
    Frames(1);
    std::vector<std::string> drawn;
    for (const MeshDraw& draw : Drawn().Opaque) {
        for (const Case& c : cases) {
            // A draw carries no object name, so it is matched by the translation in the fourth
            // column of its matrix. The positions in the table must therefore all differ.
            if (glm::distance(Vector3(draw.Model[3]), c.Position) < 1e-4f) {
                drawn.push_back(c.Name);
            }
        }
    }
    for (const Case& c : cases) {
        const bool found = std::find(drawn.begin(), drawn.end(), c.Name) != drawn.end();
        EXPECT_EQ(found, c.Visible) << c.Name;
    }
    // Three cases are marked visible and four not. The counts also catch a box that is drawn twice
    // or not counted at all.
    EXPECT_EQ(Render().Stats().MeshesDrawn, 3);
    EXPECT_EQ(Render().Stats().MeshesCulled, 4);
}

TEST_F(RendererTest, MeshesWhollyPastTheFogsEndAreNotDrawn) {
    AddCamera();
    RenderSettings& settings = Create("Environment").AddComponent<RenderSettings>();
    settings.Settings.FogStart = 50.0f;
    settings.Settings.FogEnd = 100.0f;
    struct Case {
        const char* Name;
        float Distance; // of a unit box's centre, straight ahead
        bool Drawn;
    };
    // A unit box reaches 0.5 towards the camera. At 100.4 its near face is at 99.9, inside the
    // fog's end of 100, so it is drawn. At 100.6 the face is at 100.1 and the box is skipped.
    const std::vector<Case> cases = {
        {"well inside the fog", 99.0f, true},
        {"its near face just inside the end", 100.4f, true},
        {"its near face just past the end", 100.6f, false},
        {"far past the end", 300.0f, false},
    };
    MeshRenderer& box = AddBox({0, 0, 0});
    for (bool fog : {true, false}) {
        settings.Settings.Fog = fog;
        for (const Case& c : cases) {
            box.GetTransform().SetPosition({0, 0, c.Distance});
            Frames(1);
            // The condition reads as (c.Drawn || !fog): without fog the fog's end must hide
            // nothing, so all four boxes are expected.
            EXPECT_EQ(Drawn().Opaque.size(), c.Drawn || !fog ? 1u : 0u)
                << c.Name << (fog ? "" : " without fog");
        }
    }
}

TEST_F(RendererTest, CullingFollowsObjectsAsTheyMove) {
    AddCamera();
    MeshRenderer& box = AddBox({0, 0, 10});
    Frames(1);
    EXPECT_EQ(Render().Stats().MeshesDrawn, 1);
    box.GetTransform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_EQ(Render().Stats().MeshesDrawn, 0);
    // Centred at z = -10 with a half size of 15, the box now spans z = -25 to 5 and crosses into
    // view. Culling must use the scaled bounds, not just the position.
    box.GetTransform().SetLocalScale(Vector3(30.0f)); // big enough to reach in front again
    Frames(1);
    EXPECT_EQ(Render().Stats().MeshesDrawn, 1);
}

TEST_F(RendererTest, InactiveAndDisabledRenderersAreNotDrawn) {
    AddCamera();
    MeshRenderer& hidden = AddBox({0, 0, 10});
    MeshRenderer& disabled = AddBox({1, 0, 10});
    AddBox({-1, 0, 10});
    // Two ways to hide a box: one switches off the whole object, the other only its renderer.
    hidden.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Drawn().Opaque.size(), 1u);
    hidden.GetGameObject().SetActive(true);
    Frames(1);
    // The reactivated box is back beside the plain one, and the disabled one stays out.
    EXPECT_EQ(Drawn().Opaque.size(), 2u);
}

TEST_F(RendererTest, OpaqueDrawsRunNearToFarAndTransparentFarToNear) {
    AddCamera();
    // Added in neither sorted order, so a list left in order of creation would fail both checks.
    for (float z : {30.0f, 10.0f, 20.0f}) {
        AddBox({0, 0, z});
        // An alpha below 1 is what sends the box to the transparent list.
        AddBox({2, 0, z}).Material.Color = {1, 1, 1, 0.5f};
    }
    Frames(1);
    ASSERT_EQ(Drawn().Opaque.size(), 3u);
    ASSERT_EQ(Drawn().Transparent.size(), 3u);
    EXPECT_FLOAT_EQ(Drawn().Opaque[0].Model[3].z, 10.0f);
    EXPECT_FLOAT_EQ(Drawn().Opaque[2].Model[3].z, 30.0f);
    EXPECT_FLOAT_EQ(Drawn().Transparent[0].Model[3].z, 30.0f);
    EXPECT_FLOAT_EQ(Drawn().Transparent[2].Model[3].z, 10.0f);
}

TEST_F(RendererTest, MaterialColourAndEmissionReachTheDevice) {
    AddCamera();
    MeshRenderer& box = AddBox({0, 0, 5});
    box.Material.Color = {0.2f, 0.4f, 0.6f, 1.0f};
    box.Material.SetFloat("Emission", 0.75f);
    Frames(1);
    ASSERT_EQ(Drawn().Opaque.size(), 1u);
    EXPECT_EQ(Drawn().Opaque[0].Tint, box.Material.Color);
    EXPECT_FLOAT_EQ(Drawn().Opaque[0].Emission, 0.75f);
    // Built-in meshes are shared, so comparing the pointer is enough to identify the shape.
    EXPECT_EQ(Drawn().Opaque[0].Shape, &Mesh::Builtin(MeshShape::Box));
}

TEST_F(RendererTest, ShadowCastersIncludeUnseenObjectsBetweenTheLightAndTheView) {
    AddCamera({0, 2, 0});
    GameObject& sun = Create("Sun");
    // A pitch of 60 degrees sends the light down and forward along +z.
    sun.GetTransform().SetEulerAngles({60, 0, 0});
    sun.AddComponent<DirectionalLight>();
    AddBox({0, 0, 20}, "seen");
    // In falling 30 units the light moves 30 / tan(60°), about 17, along +z, so the shadow lands
    // in front of the camera.
    AddBox({0, 30, 0}, "overhead");  // above the view: culled, but its shadow falls in it
    AddBox({0, 0, 150}, "far away"); // seen (short of the fog's end), but past the shadow distance
    AddBox({0, 0, 22}, "no shadow").CastShadows = false;
    Frames(1);
    EXPECT_TRUE(Drawn().View.Shadows);
    EXPECT_EQ(Drawn().Opaque.size(), 3u); // all but the one overhead
    // The seen box and the overhead one. The far box is past the shadow distance and the last has
    // casting turned off.
    EXPECT_EQ(Drawn().ShadowCasters.size(), 2u);
    EXPECT_EQ(Render().Stats().ShadowCasters, 2);
}

TEST_F(RendererTest, SceneSettingsAndLightShapeTheView) {
    Camera& camera = AddCamera();
    camera.ClearMode = CameraClear::SolidColor;
    camera.BackgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    GameObject& environment = Create("Environment");
    RenderSettings& settings = environment.AddComponent<RenderSettings>();
    settings.Settings.FogStart = 5.0f;
    settings.Settings.FogEnd = 50.0f;
    settings.Settings.SkyTopColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& sun = Create("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.Intensity = 0.5f;
    light.Color = {1.0f, 0.8f, 0.6f, 1.0f};
    light.Shadows = false;
    Frames(1);
    // Settings from three objects meet in this one view: clear mode and background from the
    // camera, fog and sky from the render settings, direction and colour from the light.
    const ViewParams& view = Drawn().View;
    EXPECT_EQ(view.Clear, CameraClear::SolidColor);
    EXPECT_EQ(view.Background, camera.BackgroundColor);
    EXPECT_FLOAT_EQ(view.FogStart, 5.0f);
    EXPECT_FLOAT_EQ(view.FogEnd, 50.0f);
    EXPECT_EQ(view.SkyTop, settings.Settings.SkyTopColor);
    EXPECT_NEAR(view.LightDirection.y, -1.0f, 1e-5f);
    // The colour arrives already multiplied by the intensity: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(view.LightColor.g, 0.4f);
    EXPECT_FALSE(view.Shadows);
    EXPECT_EQ(view.Width, Renderer::kDefaultWidth);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndCallBackAfterTheirView) {
    Camera& overlay = AddCamera();
    // Created first but given the greater depth, so drawing in order of creation would put it
    // ahead of the main camera.
    overlay.Depth = 5;
    overlay.ClearMode = CameraClear::DepthOnly;
    Camera& main = AddCamera();
    main.GetGameObject().SetTag("MainCamera");
    std::vector<std::string> order;
    overlay.AddRenderCallback([&](Camera&) { order.push_back("overlay"); });
    // The returned id is the handle for removing this callback later. A lambda could not be found
    // again by comparison.
    const int id = main.AddRenderCallback([&](Camera& c) {
        EXPECT_EQ(&c, &main);
        order.push_back("main");
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"main", "overlay"}));
    EXPECT_EQ(Device->ViewsDrawn(), 2);
    EXPECT_EQ(Camera::Main(), &main);
    main.RemoveRenderCallback(id);
    order.clear();
    Frames(1);
    // Removing one camera's callback leaves the other camera's in place.
    EXPECT_EQ(order, std::vector<std::string>{"overlay"});
}

TEST_F(RendererTest, OverlaysDrawAfterEveryViewUntilRemoved) {
    Camera& camera = AddCamera();
    // An overlay is registered as an object together with a member function. The same pair,
    // written out again, is what RemoveOverlay uses to find it.
    struct Journal {
        std::vector<std::string> Order;
        void Overlay(RenderDevice&) { Order.push_back("overlay"); }
    } journal;
    std::vector<std::string>& order = journal.Order;
    camera.AddRenderCallback([&](Camera&) { order.push_back("view"); });
    Render().AddOverlay({&journal, &Journal::Overlay});
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"view", "overlay"}));
    Render().RemoveOverlay({&journal, &Journal::Overlay});
    Frames(1);
    // Two entries from the first frame and one more "view" from the second. An overlay still
    // registered would have made it four.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(RendererTest, TheQualityShapesTheViewAndTheSceneIsEndedBeforeTheOverlays) {
    AddCamera();
    GameObject& sun = Create("Sun");
    sun.GetTransform().SetEulerAngles({60, 0, 0});
    sun.AddComponent<DirectionalLight>();
    struct Journal {
        NullRenderDevice* Device = nullptr;
        // Starts at -1, so an overlay that was never called cannot be mistaken for one called
        // before any scene had ended.
        int ScenesEndedBeforeOverlay = -1;
        void Overlay(RenderDevice&) { ScenesEndedBeforeOverlay = Device->ScenesEnded(); }
    } journal{Device};
    Render().AddOverlay({&journal, &Journal::Overlay});
    Frames(1);
    EXPECT_EQ(Drawn().View.ShadowMapSize, 2048);
    EXPECT_TRUE(Drawn().View.SoftShadows);
    EXPECT_TRUE(Drawn().View.SkyFog);
    EXPECT_FLOAT_EQ(Device->SceneScale(), 1.0f);
    // The overlay already sees this frame's scene as ended, so it is not drawn at the scene's
    // reduced scale.
    EXPECT_EQ(journal.ScenesEndedBeforeOverlay, 1);

    // Level and scale are set together, and the next frame picks up both.
    Render().SetQuality({QualityLevel::Low, 0.5f});
    Frames(1);
    EXPECT_EQ(Drawn().View.ShadowMapSize, 1024);
    EXPECT_FALSE(Drawn().View.SoftShadows);
    EXPECT_FALSE(Drawn().View.SkyFog);
    EXPECT_FLOAT_EQ(Device->SceneScale(), 0.5f);
    // The counter runs on: one scene ended in each of the two frames, again before the overlay was
    // called.
    EXPECT_EQ(journal.ScenesEndedBeforeOverlay, 2);
    // The journal is a local variable and the renderer outlives it, so the overlay has to be
    // removed before the test body ends.
    Render().RemoveOverlay({&journal, &Journal::Overlay});
}

TEST_F(RendererTest, ARenderScaleOutsideItsRangeIsRefused) {
    // 0.49 and 1.01 lie just outside the range of 0.5 to 1. NaN compares false with everything, so
    // a check written as "below 0.5 or above 1" would let it through.
    for (float scale : {0.0f, 0.49f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(Render().SetQuality({QualityLevel::High, scale}), std::invalid_argument) << scale;
    }
    // A refused call must leave the earlier quality, here the default, unchanged.
    EXPECT_EQ(Render().Quality(), RenderQuality{});
}

TEST_F(RendererTest, MainCameraIsTheTaggedOneOrTheFirstEnabled) {
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera();
    Camera& tagged = AddCamera();
    // No frame runs between these steps, so Main() must follow tags and enabling at once.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    // A disabled camera does not count even with the tag, and the choice falls back to the first
    // enabled one.
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(RendererTest, SuspendedRendererSimulatesButDrawsNothing) {
    AddCamera();
    AddBox({0, 0, 5});
    Render().SetSuspended(true);
    Frames(3);
    EXPECT_EQ(Device->FramesBegun(), 0);
    Render().SetSuspended(false);
    Frames(1);
    EXPECT_EQ(Device->FramesBegun(), 1);
}

TEST_F(RendererTest, WithoutScreenViewsOnlyOffscreenPicturesAreBuiltAndEveryCameraCallsBack) {
    Camera& screen = AddCamera();
    Camera& preview = AddCamera();
    // A camera with a target draws into that picture instead of the screen, which is why it still
    // draws when screen views are off.
    preview.Target = std::make_shared<RenderTarget>(8, 8);
    AddBox({0, 0, 5});
    int callbacks = 0;
    screen.AddRenderCallback([&](Camera&) { ++callbacks; });
    preview.AddRenderCallback([&](Camera&) { ++callbacks; });
    Render().SetScreenViewsBuilt(false);
    Frames(2);
    // Two cameras over two frames: the screen camera calls back although its view is not built.
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(Device->ViewsDrawn(), 2); // the preview's, one a frame
    // The version goes up with each picture drawn, so a user of the target can tell that it has
    // changed.
    EXPECT_EQ(preview.Target->Version(), 2u);
    EXPECT_EQ(Render().Stats().Views, 1);
    Render().SetScreenViewsBuilt(true);
    Frames(1);
    // The two earlier views plus one for each camera in this frame.
    EXPECT_EQ(Device->ViewsDrawn(), 4);
}

TEST_F(RendererTest, SpritesFaceTheCamera) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 90, 0}); // looking along +x
    GameObject& siren = Create("Siren");
    siren.GetTransform().SetPosition({10, 0, 0});
    SpriteRenderer& sprite = siren.AddComponent<SpriteRenderer>();
    sprite.Size = 2.0f;
    sprite.Color = {1, 0, 0, 1};
    Frames(1);
    const auto& quad = Drawn().AdditiveBillboards;
    ASSERT_EQ(quad.size(), 6u);
    const Vector3 forward = camera.GetTransform().Forward();
    for (const BillboardVertex& corner : quad) {
        // A corner's offset from the centre has no part along the view direction, so the quad lies
        // flat to the camera.
        EXPECT_NEAR(glm::dot(corner.Position - Vector3(10, 0, 0), forward), 0.0f, 1e-4f);
        // With a size of 2 each corner is 1 across and 1 up from the centre, at a distance of
        // sqrt(1 + 1).
        EXPECT_NEAR(glm::length(corner.Position - Vector3(10, 0, 0)), std::sqrt(2.0f), 1e-4f);
    }
    // The flag picks the list: additive sprites are kept apart from the blended ones.
    sprite.Additive = false;
    Frames(1);
    EXPECT_EQ(Drawn().Billboards.size(), 6u);
}

TEST_F(RendererTest, LinesBecomeRibbonsOfTheirWidth) {
    AddCamera({0, 10, 0}, {90, 0, 0}); // looking down
    GameObject& object = Create("Aim");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.Width = 0.5f;
    line.SetPositions(std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    Frames(1);
    ASSERT_EQ(Drawn().Ribbons.size(), 12u); // two segments, two triangles each
    // The first segment runs along x = 0, so the first vertex is off it by half the width: 0.5 / 2
    // = 0.25.
    EXPECT_NEAR(std::abs(Drawn().Ribbons[0].Position.x), 0.25f, 1e-4f);
    // One point makes no segment, so nothing must be left of the earlier ribbon.
    line.SetPositionCount(1);
    Frames(1);
    EXPECT_TRUE(Drawn().Ribbons.empty());
}

} // namespace
