/*
 * Plays one visit to photo mode with the game paused: enter, take a picture, go back. PhotoHub
 * listens to the game's events and writes each request down as text, and the test empties that
 * list after every step, so each comparison covers one step and its order. Waits of 1.1 seconds
 * let the enter and leave animations finish.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/ui/photo/PhotoViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// Writes down what photo mode asks of the camera, the screenshot controller, the sound and the views.
class PhotoHub {
public:
    std::vector<std::string> Calls;

    PhotoHub() { Listen(true); }
    ~PhotoHub() { Listen(false); }

    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

private:
    void Camera(CameraState state, bool) { Calls.push_back("Camera " + engine::EnumName(state)); }
    // Answers with a null picture; the test needs the request noted, not an image.
    TexturePtr Screenshot() {
        Calls.push_back("TakeScreenshot");
        return nullptr;
    }
    void Audio(AudioType audio) { Calls.push_back("PlayAudio " + engine::EnumName(audio)); }
    void ShowView(View view, bool overlay, const std::any&) {
        Calls.push_back("ShowView " + engine::EnumName(view) + (overlay ? " over" : ""));
    }

    // One list serves both adding and removing, so no event keeps a delegate to a destroyed hub. A
    // new event belongs here, not in the constructor alone.
    void Listen(bool add) {
        Events::OnChangeCameraState.SetSubscribed({this, &PhotoHub::Camera}, add);
        Events::OnTakeScreenshot.SetSubscribed({this, &PhotoHub::Screenshot}, add);
        Events::OnPlayAudio.SetSubscribed({this, &PhotoHub::Audio}, add);
        Events::OnShowView.SetSubscribed({this, &PhotoHub::ShowView}, add);
    }
};

class PhotoViewTest : public UiTestWorld {
protected:
    PhotoViewTest() {
        // The template is read from the source tree, so the button paths in the test are those of
        // the real view.
        std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets" / "Photo.json");
        Assets.Write("Photo",
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        WriteView(View::Pause, R"([{"type": "ProbeView"}])");
    }

    // As a member it subscribes after the base world is built and unsubscribes before that world
    // is torn down.
    PhotoHub Hub;
};

TEST_F(PhotoViewTest, PhotoModeHandsTheViewToTheFreeCameraAndBackEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    Events::ShowView(View::Photo);
    Frames(2);
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"ShowView Photo", "Camera Photo"}));
    Seconds(1.1);
    ASSERT_TRUE(engine::UiPointer::Click("Views/Photo/Shutter"));
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"PlayAudio GenericUiClick", "TakeScreenshot"}));

    ASSERT_TRUE(engine::UiPointer::Click("Views/Photo/Back"));
    // The view manager hears the request first and hides photo mode before this hub sees it.
    EXPECT_EQ(Hub.Take(),
              (std::vector<std::string>{"PlayAudio GenericUiClick", "Camera Pause", "ShowView Pause"}));
    EXPECT_FALSE(Events::GetIsViewActive(View::Photo));
    Seconds(1.1);
    EXPECT_FALSE(engine::UiPointer::Find("Views/Photo")) << "its leave animation plays on real time";
    // The time scale is global, so it goes back to 1 for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
