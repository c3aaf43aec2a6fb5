/*
 * Turns a screenshot request into a texture that a camera callback fills later, and turns that
 * texture into PNG files. OnTakeScreenshot shows the card and raises a flag; the next drawing of
 * the camera to the screen makes Capture fill the same texture the card already holds. Saving and
 * sharing both go through WriteCapture, which encodes whatever the texture holds at that moment.
 * The folders and the clock sit in one record shared by the whole process, so SetPlaces must run
 * before a save or a share can succeed.
 */
#include "game/services/ScreenshotController.h"

#include "game/data/ResourceLoader.h"
#include "game/ui/screenshot/ScreenshotViewController.h"
#include "game/ui/screenshot/ScreenshotViewData.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/NewFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Texture.h"

#include <fmt/core.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

namespace fs = std::filesystem;

// A function-local static is built on the first call, so SetPlaces works however early it runs.
// Until then both folders are empty and no clock is set.
ScreenshotController::Places& CurrentPlaces() {
    static ScreenshotController::Places places;
    return places;
}

// Hands back the reference it was given, so the path must outlive the use of the result. Throwing
// sends an unset folder down the same catch blocks as a failed write.
const fs::path& Required(const fs::path& folder, std::string_view what) {
    if (folder.empty()) {
        throw std::runtime_error(fmt::format("no folder is set for {}", what));
    }
    return folder;
}

} // namespace

void ScreenshotController::SetPlaces(Places places) {
    CurrentPlaces() = std::move(places);
}

std::tm ScreenshotController::LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 come out as 2024
// and 01. Zero padding makes names of one picture size sort by time.
std::string ScreenshotController::FileStem(int width, int height, const std::tm& local) {
    return fmt::format("screen_{}x{}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", width, height,
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

void ScreenshotController::OnEnable() {
    Subscribe(true);
    m_camera = GetComponent<engine::Camera>();
    if (!m_camera) {
        engine::Log::Error("{}: no Camera on this object, so nothing can be captured", DebugName());
        return;
    }
    // The camera keeps this callback, so it holds a Ref and tests it: a drawing after the
    // controller is gone then does nothing.
    engine::Ref<ScreenshotController> self(this);
    m_renderCallback = m_camera->AddRenderCallback([self](engine::Camera& camera) {
        if (self) {
            self->Capture(camera);
        }
    });
}

void ScreenshotController::OnDisable() {
    Subscribe(false);
    // Zero stands for no callback registered, as when OnEnable found no camera. Resetting it below
    // keeps a second disable from removing the same callback twice.
    if (m_camera && m_renderCallback != 0) {
        m_camera->RemoveRenderCallback(m_renderCallback);
    }
    m_renderCallback = 0;
}

void ScreenshotController::Subscribe(bool add) {
    Events::OnTakeScreenshot.SetSubscribed({this, &ScreenshotController::OnTakeScreenshot}, add);
    Events::OnSaveLastScreenshot.SetSubscribed({this, &ScreenshotController::SaveScreenshot}, add);
    Events::OnShareLastScreenshot.SetSubscribed({this, &ScreenshotController::OnShareLastScreenshot}, add);
    Events::OnGetLastScreenshot.SetSubscribed({this, &ScreenshotController::OnGetLastScreenshot}, add);
}

void ScreenshotController::Start() {
    Texture();
}

// Made at the screen's size of the moment it is first needed: the first frame, or a capture asked for
// before it.
TexturePtr ScreenshotController::Texture() {
    if (!m_destinationTexture) {
        const auto& renderer = GetWorld().Service<engine::Renderer>();
        m_destinationTexture = std::make_shared<engine::Texture>(renderer.Width(), renderer.Height(),
                                                                 engine::TextureFormat::Rgb8);
    }
    return m_destinationTexture;
}

// The returned texture still shows the previous capture, or nothing yet, until Capture runs. The
// flag is raised last, so an exception from ShowCard leaves no capture pending.
TexturePtr ScreenshotController::OnTakeScreenshot() {
    TexturePtr texture = Texture();
    ShowCard();
    m_takeScreenshot = true;
    return texture;
}

void ScreenshotController::DebugTakeScreenshot() {
    Events::TakeScreenshot();
}

TexturePtr ScreenshotController::OnGetLastScreenshot() {
    return Texture();
}

// A card left by a controller before this one (the camera rig came again with a reloaded scene while the
// views stayed) is taken over rather than made a second time.
void ScreenshotController::ShowCard() {
    if (!m_viewController) {
        if (engine::Transform* views = Events::GetViewsParent()) {
            m_viewController = views->GetGameObject().GetComponentInChildren<ScreenshotViewController>(true);
        }
    }
    if (m_viewController) {
        m_viewController->Show(ScreenshotViewData{Texture()});
        return;
    }
    if (m_cardLoading) {
        return; // the card shows this same texture when it arrives
    }
    // Set before the load starts, because a callback that ran at once would clear it; setting it
    // afterwards would leave it true and block later loads.
    m_cardLoading = true;
    engine::Ref<ScreenshotController> self(this);
    ResourceLoader::Load<ScreenshotViewController>(kViewPath, [self](const AssetPtr& asset) {
        if (self) {
            self->OnCardArrived(asset);
        }
    });
}

void ScreenshotController::OnCardArrived(const std::shared_ptr<const engine::Asset>& asset) {
    // Cleared before the asset is checked, so after a failed load the next request tries again.
    m_cardLoading = false;
    if (!asset) {
        return; // the loader has said what was wrong
    }
    engine::GameObject* card = engine::Instantiate(*asset, Events::GetViewsParent());
    m_viewController = card ? card->GetComponent<ScreenshotViewController>() : nullptr;
    if (m_viewController) {
        m_viewController->Show(ScreenshotViewData{Texture()});
    }
}

// The picture as this camera left it, before the UI is drawn over it. A screen that has changed size
// since the texture was made is read whole: the texture takes the new size.
void ScreenshotController::Capture(engine::Camera& camera) {
    // A camera drawing into a target of its own is not drawing the screen that ReadScreen reads.
    // The request then stays pending until a drawing without a target.
    if (!m_takeScreenshot || camera.Target) {
        return;
    }
    // Lowered before the read, so one request gives one attempt even if reading the screen throws.
    m_takeScreenshot = false;
    Texture()->SetImage(GetWorld().Service<engine::Renderer>().ReadScreen());
}

// The size in the file name is the texture's, not the current screen's, so it matches the picture
// after a resize. Without a LocalTime function the system clock is used.
fs::path ScreenshotController::WriteCapture(const fs::path& folder) {
    const TexturePtr texture = Texture();
    const Places& places = CurrentPlaces();
    const std::tm now = places.LocalTime ? places.LocalTime() : LocalNow();
    return engine::WriteNewFile(folder, FileStem(texture->Width(), texture->Height(), now), ".png",
                                engine::EncodePng(texture->ToImage()));
}

void ScreenshotController::SaveScreenshot() {
    try {
        const fs::path path = WriteCapture(Required(CurrentPlaces().SaveFolder, "saved screenshots"));
        engine::Log::Info("Screenshot Saved: {}", path.string());
        // Only the folder's own name is told: a file in /home/me/Pictures gives "Saved to
        // Pictures", while the log has the full path.
        Tell("Saved to " + path.parent_path().filename().string());
    } catch (const std::exception& error) {
        engine::Log::Error("Screenshot not saved: {}", error.what());
        Tell("Could not save the picture");
    }
}

void ScreenshotController::OnShareLastScreenshot() {
    fs::path path;
    try {
        // The check comes before the subfolder is added: an empty path joined with "screenshots"
        // is no longer empty and would point into the working directory.
        path = WriteCapture(Required(CurrentPlaces().ShareFolder, "shared screenshots") / "screenshots");
        engine::Log::Info("Temporary Screenshot Saved: {}", path.string());
    } catch (const std::exception& error) {
        engine::Log::Error("Screenshot not shared: {}", error.what());
        Tell("Could not share the picture");
        return;
    }
    engine::ShareSheet* sheet = engine::ShareSheet::Current();
    if (!sheet) {
        engine::Log::Warning("Screenshot not shared: there is no share sheet on this system");
        Tell("Sharing is not available here");
        return;
    }
    engine::Ref<ScreenshotController> self(this);
    // The result is logged even when the controller is gone by the time the sheet answers; only
    // the message on the card needs it alive.
    sheet->Open({{path}, [self](engine::ShareResult result, const std::string& app) {
                     engine::Log::Info("Share result: " + engine::EnumName(result) +
                                       ", selected app: " + app);
                     if (self) {
                         self->OnShareResult(result);
                     }
                 }});
}

// A result other than these two leaves the card without a message, though it has been logged.
void ScreenshotController::OnShareResult(engine::ShareResult result) {
    if (result == engine::ShareResult::Shared) {
        Tell("Shared");
    } else if (result == engine::ShareResult::NotShared) {
        Tell("Not shared");
    }
}

// Without a card the message is dropped.
void ScreenshotController::Tell(std::string_view message) {
    if (m_viewController) {
        m_viewController->ShowMessage(message);
    }
}

} // namespace game
