#pragma once

#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/services/ScreenshotController.h"

#include "engine/platform/ShareSheet.h"
#include "engine/platform/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace game {
class ScreenshotViewController;
class ScreenshotViewTransition;
} // namespace game

// Answers every share request with a chosen result and writes down what it was given.
class ScriptedShareSheet : public engine::ShareSheet {
public:
    void Open(const engine::ShareRequest& request) override {
        Shared.push_back(request.Files);
        if (request.OnResult) {
            request.OnResult(Result, App);
        }
    }
    std::vector<std::vector<std::filesystem::path>> Shared;
    engine::ShareResult Result = engine::ShareResult::Shared;
    std::string App = "Messages";
};

// A UI test world with the shipped screenshot card, a camera that draws a plain colour carrying the
// screenshot controller, folders of its own, a clock stopped at 13:45:07 on 31 January 2024 and a
// scripted share sheet.
class ScreenshotTestWorld : public UiTestWorld {
protected:
    ScreenshotTestWorld();
    ~ScreenshotTestWorld() override;

    // What the camera draws from the next frame on.
    void Paint(engine::Color colour);
    // Asks for a screenshot and runs the frame that fills it; the card arrives a frame later.
    game::TexturePtr Take();
    game::ScreenshotViewController& Card();
    game::ScreenshotViewTransition& CardMoves();
    // The card's object path under the views ("Views/Screenshot/Card/Frame"), for the pointer.
    static std::string PathOf(const std::string& widget);
    // A part of the card by its path below the card's root, switched on or not; null when there is none.
    engine::GameObject* Part(const std::string& path);
    // Whether the card's container stands at the named pose ("Open", "Start", "End", "Delete", "Reset").
    ::testing::AssertionResult AtPose(const std::string& pose);
    void SetPlaces(std::filesystem::path save, std::filesystem::path share);

    static std::tm Stopped();

    engine::platform_test::TempFolder Folder;
    std::filesystem::path SaveFolder = Folder.Path() / "Pictures" / "Heat Run";
    std::filesystem::path ShareFolder = Folder.Path() / "cache";
    ScriptedShareSheet Sheet;
    engine::Camera* Lens = nullptr;
    game::ScreenshotController* Controller = nullptr;
};
