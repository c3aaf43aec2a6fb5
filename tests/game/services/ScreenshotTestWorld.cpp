/*
 * Builds the world the screenshot tests run in and gives them short steps over the controller and
 * its card. The constructor has the card's asset, the folders, the clock and the share sheet in
 * place before it adds the controller, and the destructor takes back the settings that are not
 * tied to this object. Card() and Part() reach the card through the controller, while PathOf()
 * makes the path by which the pointer finds the same widgets.
 */
#include "game/services/ScreenshotTestWorld.h"

#include "game/services/PresentationTypes.h"
#include "game/ui/screenshot/ScreenshotViewController.h"
#include "game/ui/screenshot/ScreenshotViewTransition.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <iterator>

namespace {

// Reads the card from the source tree, so a change to the shipped layout is tested at once. A file
// that cannot be opened gives an empty string and no error here.
std::string ShippedCard() {
    std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets" / "Screenshot.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ScreenshotTestWorld::ScreenshotTestWorld() {
    game::RegisterPresentationTypes();
    Assets.Write(game::ScreenshotController::kViewPath, ShippedCard());
    SetPlaces(SaveFolder, ShareFolder);
    engine::ShareSheet::SetCurrent(&Sheet);
    engine::GameObject& camera = Create("Main Camera");
    Lens = &camera.AddComponent<engine::Camera>();
    Lens->ClearMode = engine::CameraClear::SolidColor;
    // Paint() writes through Lens, so the camera has to exist first.
    Paint({0.8f, 0.2f, 0.1f, 1.0f});
    Controller = &camera.AddComponent<game::ScreenshotController>();
}

ScreenshotTestWorld::~ScreenshotTestWorld() {
    // The sheet is a member of this object, so the pointer to it must not stay registered once the
    // object is gone.
    engine::ShareSheet::SetCurrent(nullptr);
    game::ScreenshotController::SetPlaces({});
}

std::tm ScreenshotTestWorld::Stopped() {
    // Gives "2024-01-31_13-45-07" in file names. The weekday and the day of the year stay zero and
    // do not fit the date, so nothing should be formatted from them.
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 31;
    time.tm_hour = 13;
    time.tm_min = 45;
    time.tm_sec = 7;
    return time;
}

void ScreenshotTestWorld::SetPlaces(std::filesystem::path save, std::filesystem::path share) {
    // Replaces all three places together, so a test that only changes folders passes the stopped
    // clock along again.
    game::ScreenshotController::SetPlaces({std::move(save), std::move(share), &ScreenshotTestWorld::Stopped});
}

void ScreenshotTestWorld::Paint(engine::Color colour) {
    Lens->BackgroundColor = colour;
}

game::TexturePtr ScreenshotTestWorld::Take() {
    game::TexturePtr texture = game::Events::TakeScreenshot();
    Frames(1);
    return texture;
}

game::ScreenshotViewController& ScreenshotTestWorld::Card() {
    // An ASSERT cannot stand in a function that returns a value, so this only records the failure;
    // call it once the card has arrived.
    EXPECT_TRUE(Controller->m_viewController) << "no card yet";
    return *Controller->m_viewController;
}

game::ScreenshotViewTransition& ScreenshotTestWorld::CardMoves() {
    return *Card().GetComponent<game::ScreenshotViewTransition>();
}

std::string ScreenshotTestWorld::PathOf(const std::string& widget) {
    return "Views/Screenshot/" + widget;
}

engine::GameObject* ScreenshotTestWorld::Part(const std::string& path) {
    engine::Transform* part = Card().GetTransform().Find(path);
    return part ? &part->GetGameObject() : nullptr;
}

::testing::AssertionResult ScreenshotTestWorld::AtPose(const std::string& pose) {
    const engine::GameObject* container = Part("Card");
    const engine::GameObject* target = Part("Poses/" + pose);
    if (!container || !target) {
        return ::testing::AssertionFailure() << "no card or no pose " << pose;
    }
    const auto& have = *container->GetComponent<engine::RectTransform>();
    const auto& want = *target->GetComponent<engine::RectTransform>();
    // For unit quaternions the dot product is 1 or -1 when both mean the same rotation, hence the
    // absolute value below. The 1e-4 allowed there lets the card be turned by about 1.6 degrees.
    const float turn = glm::dot(have.GetTransform().LocalRotation(), want.GetTransform().LocalRotation());
    const bool same =
        glm::length(have.SizeDelta - want.SizeDelta) < 0.5f &&
        glm::length(have.AnchoredPosition - want.AnchoredPosition) < 0.5f &&
        glm::length(have.GetTransform().LocalScale() - want.GetTransform().LocalScale()) < 1e-3f &&
        std::abs(std::abs(turn) - 1.0f) < 1e-4f;
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the card is not at " << pose << ": position (" << have.AnchoredPosition.x << ", "
           << have.AnchoredPosition.y << "), scale " << have.GetTransform().LocalScale().x;
}
