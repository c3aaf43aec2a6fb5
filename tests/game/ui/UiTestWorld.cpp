/*
 * Builds the UI side of a test game. The constructor registers the component types, then creates
 * the "Views" canvas and a view manager that puts its views there. Templates are written into the
 * test's assets, from given JSON or from the repository's files, and must be there before the view
 * is first requested.
 */
#include "game/ui/UiTestWorld.h"

#include "game/ui/ProbeView.h"

#include "game/ui/UiController.h"
#include "game/ui/UiTypes.h"

#include "engine/core/Enum.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

#include <filesystem>
#include <fstream>
#include <iterator>

UiTestWorld::UiTestWorld() {
    engine::RegisterUiComponents();
    game::RegisterUiTypes();
    engine::ComponentRegistry::Register<ProbeView>();
    engine::ComponentRegistry::Register<ProbeViewRefs>();
    // The journal is static and would otherwise carry entries over from an earlier test.
    ProbeView::Journal.clear();
    engine::GameObject& container = Create("Views");
    container.AddComponent<engine::Canvas>();
    m_views = &Create("UiController").AddComponent<game::UiController>();
    m_views->ViewsContainer = &container.GetTransform();
}

void UiTestWorld::WriteView(game::View view, const std::string& componentsJson) {
    const std::string name = engine::EnumName(view);
    // The asset's name and the root object's name are both the enum name.
    Assets.Write(name,
                 R"({"name": ")" + name + R"(", "active": false, "components": )" + componentsJson + "}");
}

void UiTestWorld::UseShippedView(game::View view) {
    UseShippedTemplate(engine::EnumName(view));
}

void UiTestWorld::UseShippedTemplate(const std::string& path) {
    std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets" / (path + ".json"));
    Assets.Write(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
