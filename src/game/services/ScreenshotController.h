#pragma once

#include "game/core/Events.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/ShareSheet.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Camera;
}

namespace game {

class ScreenshotViewController;

// Captures what the camera on this object draws (the scene without the UI) into one texture, shows it
// on the screenshot card, and saves or shares it as a PNG file. The texture is made on the first frame
// at the screen's size and every capture overwrites it, so saving and sharing always use the latest.
// A file or folder that cannot be written is logged with its path and the reason and told to the
// player on the card; the capture stays, so nothing is lost and the player can try again.
class ScreenshotController : public engine::Component {
    ENGINE_COMPONENT(ScreenshotController)

public:
    // Where the files go and what time it is, set by the program at boot (tests set their own). With
    // no folder set, nothing is written and the player is told.
    struct Places {
        std::filesystem::path SaveFolder;  // the player's pictures folder
        std::filesystem::path ShareFolder; // throwaway copies for the share sheet: "screenshots" in it
        std::function<std::tm()> LocalTime;
    };
    static void SetPlaces(Places places);
    static std::tm LocalNow();

    static constexpr const char* kViewPath = "Screenshot"; // the card's template

    // "screen_1080x1920_2024-01-31_13-45-07": the size in pixels and the local time to the second.
    static std::string FileStem(int width, int height, const std::tm& local);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Ref<ScreenshotViewController> m_viewController; // made on first use and reused

    // Shows the card with the capture texture, which fills after the camera's next drawing.
    TexturePtr OnTakeScreenshot();
    void SaveScreenshot();
    void OnShareLastScreenshot();
    TexturePtr OnGetLastScreenshot();
    void DebugTakeScreenshot();

private:
    void Subscribe(bool add);
    TexturePtr Texture();
    void ShowCard();
    void OnCardArrived(const std::shared_ptr<const engine::Asset>& asset);
    void Capture(engine::Camera& camera);
    // Writes the capture as a new PNG file in `folder` and returns its path; throws std::runtime_error.
    std::filesystem::path WriteCapture(const std::filesystem::path& folder);
    void OnShareResult(engine::ShareResult result);
    void Tell(std::string_view message);

    TexturePtr m_destinationTexture;
    bool m_takeScreenshot = false;
    bool m_cardLoading = false;
    engine::Ref<engine::Camera> m_camera;
    int m_renderCallback = 0;
};

} // namespace game
