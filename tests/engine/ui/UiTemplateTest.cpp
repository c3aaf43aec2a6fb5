/*
 * Loads a menu written as JSON, instantiates it in a headless world and checks that it works as
 * live UI. Text paths in the template become references to widgets, a scripted click reaches the
 * button's handler, and the drawn vertices carry the template's colour and opacity. Component
 * types are registered before the template that names them is loaded.
 */
#include "Listeners.h"
#include "UiWorld.h"

#include "support/TempAssets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiPointer.h"

#include <gmock/gmock.h>

namespace {

// A view's refs record: widgets found by path inside the template.
class MenuRefs : public engine::Component {
    ENGINE_COMPONENT(MenuRefs)

public:
    engine::Ref<engine::Button> Play;
    engine::Ref<engine::Text> Title;

    // The names given here are the template's keys, so "Play": "Panel/Play" fills Play. Those
    // paths start below the object holding this component, hence no leading "Menu".
    void Describe(engine::FieldVisitor& v) override {
        v.Field("Play", Play);
        v.Field("Title", Title);
    }
};

constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [
    {"type": "Canvas", "SortingOrder": 3, "ReferenceResolution": [1280, 720]},
    {"type": "MenuRefs", "Play": "Panel/Play", "Title": "Panel/Title"}
  ],
  "children": [{
    "name": "Panel",
    "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-40, -40]},
      {"type": "UiImage", "Color": "#202830E0", "Sprite": "Builtin/RoundedRect", "Type": "Sliced"},
      {"type": "CanvasGroup", "Alpha": 0.9}
    ],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 80]},
        {"type": "Text", "Content": "HEAT RUN", "FontSize": 48, "Style": "Bold", "Alignment": "MiddleCenter",
         "Effect": "Outline"}
      ]},
      {"name": "Play", "components": [
        {"type": "RectTransform", "SizeDelta": [240, 90]},
        {"type": "UiImage", "Color": "#F0B020"},
        {"type": "Button", "PressedColor": "#C0C0C0"}
      ]}
    ]
  }]
})";

TEST_F(UiWorld, TemplatesBuildWidgetsThatTheScriptedPointerPresses) {
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<MenuRefs>();
    TempAssets assets;
    assets.Write("Menu", kMenu);
    std::string error;
    engine::AssetPtr asset = TheWorld->Service<engine::AssetDatabase>().LoadNow("Menu", error);
    ASSERT_TRUE(asset) << error;
    engine::GameObject* menu = engine::Instantiate(*asset);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty());

    auto* refs = menu->GetComponent<MenuRefs>();
    ASSERT_TRUE(refs->Play);
    CallCounter clicks;
    refs->Play->OnClick += {&clicks, &CallCounter::Count};
    // Unlike the paths inside the template, this one starts at the root object. The count is
    // checked with no frame run in between, so the click has to be delivered within the call.
    EXPECT_TRUE(engine::UiPointer::Click("Menu/Panel/Play"));
    EXPECT_EQ(clicks.Calls, 1);
    EXPECT_EQ(engine::UiPointer::CenterOf("Menu/Panel/Play"), engine::Vector2(640, 360));
    EXPECT_EQ(refs->Title->LineCount(), 1);

    Frames(1);
    const engine::UiDrawList& list = Ui().DrawList();
    ASSERT_FALSE(list.Commands.empty());
    EXPECT_EQ(list.Commands.front().SortingOrder, 3);
    // The panel's image is drawn before its children, so it owns the first vertex. Its alpha E0 is
    // 224 / 255, about 0.878, and the group's 0.9 brings it to about 0.791.
    EXPECT_FLOAT_EQ(list.Vertices.front().Color.a, 0xE0 / 255.0f * 0.9f);
}

} // namespace
