/*
 * Checks taking, saving and sharing a screenshot by raising the game's events and then reading
 * what came of them: files on disk, log lines, the share sheet's record and the card's widgets.
 * The clock of the fixture stands still, so file names are known beforehand, and the camera draws
 * one plain colour, so a single pixel tells which capture a file or texture holds. Tests that
 * press the card's buttons let two seconds pass after Take(), raise OpenScreenshot and wait 0.6
 * seconds more, because the button paths hold only for an open card.
 */
#include "game/services/ScreenshotTestWorld.h"

#include "game/ui/screenshot/ScreenshotViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

namespace fs = std::filesystem;

using engine::Color;

// Must stay equal to the colour the fixture's constructor paints; tests that never call Paint()
// compare their files with it.
constexpr Color kRed{0.8f, 0.2f, 0.1f, 1.0f}; // what the fixture's camera draws
constexpr Color kGreen{0.1f, 0.7f, 0.3f, 1.0f};

// A colour kept in eight bits per channel comes back rounded to steps of 1/255, about 0.004, so
// exact equality would fail. Alpha is not compared. Red and green differ by 0.7 in their first
// channel, far beyond the tolerance.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// The picture in a PNG file, by its middle pixel.
Color MiddleOf(const fs::path& file) {
    // Integer halves pick the pixel: a 1280 x 720 picture is read at (640, 360).
    const engine::Image image = engine::ReadPng(file);
    return image.Pixel(image.Width / 2, image.Height / 2);
}

// Once the card is fully open its buttons stand under the card's root ("Buttons/Save"), kept where they
// were on screen.
class ScreenshotControllerTest : public ScreenshotTestWorld {
protected:
    // Needs a card that has already arrived, since the widget found is used without a check. It
    // gives the last text set, even after the note has faded; MessageShown() tells whether it can
    // be seen.
    std::string Message() {
        return engine::UiPointer::Find(PathOf("Message/Text"))->GetComponent<engine::Text>()->Content;
    }
    // Goes by the fade: a note still fading in or out, at an alpha of 0.5 say, does not count as
    // shown.
    bool MessageShown() {
        return engine::UiPointer::Find(PathOf("Message"))->GetComponent<engine::CanvasGroup>()->Alpha > 0.99f;
    }
    // The files in a folder, by name.
    static std::vector<std::string> Files(const fs::path& folder) {
        // With an error code passed in, a folder that does not exist gives an empty list where the
        // other overload would throw.
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order. Sorted, "..._13-45-07.png" comes before
        // "..._13-45-07_2.png", because '.' sorts before '_'.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ScreenshotControllerTest, FilesAreNamedByTheCaptureSizeAndTheLocalTimeToTheSecond) {
    // Set before Take(), so that the capture and its file name use 1080 x 1920 and not the 1280 x
    // 720 the other tests see.
    TheWorld->Service<engine::Renderer>().SetSurfaceSize(1080, 1920);
    Take();
    Events::SaveLastScreenshot();
    Events::ShareLastScreenshot();

    const fs::path saved = SaveFolder / "screen_1080x1920_2024-01-31_13-45-07.png";
    const fs::path shared = ShareFolder / "screenshots" / "screen_1080x1920_2024-01-31_13-45-07.png";
    EXPECT_TRUE(Logged.Contains("Screenshot Saved: " + saved.string()));
    EXPECT_TRUE(Logged.Contains("Temporary Screenshot Saved: " + shared.string()));
    const engine::Image picture = engine::ReadPng(saved);
    EXPECT_EQ(picture.Width, 1080);
    EXPECT_EQ(picture.Height, 1920);
    EXPECT_TRUE(Near(MiddleOf(shared), kRed));
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(Sheet.Shared.size(), 1u);
    EXPECT_EQ(Sheet.Shared[0], std::vector<fs::path>{shared});

    struct Stem {
        int Width, Height;
        std::tm Time;
        const char* Expected;
    };
    // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025. The hour is left
    // at zero to show the padding: 3, 4, 0, 5 and 9 become 03, 04, 00, 05 and 09, while the size
    // 7x3 stays unpadded.
    std::tm early{};
    early.tm_year = 2025 - 1900;
    early.tm_mon = 2;
    early.tm_mday = 4;
    early.tm_min = 5;
    early.tm_sec = 9;
    for (const Stem& s : {Stem{1080, 1920, Stopped(), "screen_1080x1920_2024-01-31_13-45-07"},
                          Stem{7, 3, early, "screen_7x3_2025-03-04_00-05-09"}}) {
        EXPECT_EQ(ScreenshotController::FileStem(s.Width, s.Height, s.Time), s.Expected);
    }
}

TEST_F(ScreenshotControllerTest, TwoSavesWithinOneSecondKeepBothPictures) {
    Take();
    Events::SaveLastScreenshot();
    // A second colour is needed to prove that each file holds its own picture. The clock does not
    // move, so both saves ask for the same name and the later one gets "_2".
    Paint(kGreen);
    Take();
    Events::SaveLastScreenshot();

    EXPECT_EQ(Files(SaveFolder), (std::vector<std::string>{"screen_1280x720_2024-01-31_13-45-07.png",
                                                           "screen_1280x720_2024-01-31_13-45-07_2.png"}));
    EXPECT_TRUE(Near(MiddleOf(SaveFolder / "screen_1280x720_2024-01-31_13-45-07.png"), kRed));
    EXPECT_TRUE(Near(MiddleOf(SaveFolder / "screen_1280x720_2024-01-31_13-45-07_2.png"), kGreen));
}

TEST_F(ScreenshotControllerTest, TwoScreenshotsInARowShowTheSecondPictureOnTheSameCard) {
    const TexturePtr first = Take();
    Seconds(2.0);
    // Kept as an address, to show later that the second capture reuses this very card and does not
    // build another.
    ScreenshotViewController* card = &Card();
    Paint(kGreen);
    const TexturePtr second = Take();

    EXPECT_EQ(second, first) << "every capture goes into the one texture";
    EXPECT_EQ(&Card(), card);
    EXPECT_EQ(engine::UiPointer::Find("Views")->GetTransform().ChildCount(), 1) << "one card only";
    const auto* holder =
        engine::UiPointer::Find(PathOf("Card/Frame/Picture"))->GetComponent<engine::RawImage>();
    EXPECT_EQ(holder->Texture, second);
    EXPECT_TRUE(Near(second->ToImage().Pixel(10, 10), kGreen));
    Seconds(0.5);
    EXPECT_TRUE(AtPose("Open")) << "shown again from the start";
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ScreenshotControllerTest, ACameraRigPlacedAgainTakesOverTheCardItsPredecessorMade) {
    Take();
    Seconds(2.0);
    ScreenshotViewController* card = &Card();
    TheWorld->Destroy(Controller->GetGameObject());
    Frames(1);
    engine::GameObject& camera = Create("Main Camera");
    camera.AddComponent<engine::Camera>();
    // Card() and Part() go through Controller, so it has to point at the new one before they are
    // used again. Lens still refers to the destroyed camera, so Paint() must not be called in the
    // rest of this test.
    Controller = &camera.AddComponent<ScreenshotController>();
    Frames(1);

    const TexturePtr texture = Take();
    EXPECT_EQ(&Card(), card);
    EXPECT_EQ(engine::UiPointer::Find("Views")->GetTransform().ChildCount(), 1) << "one card only";
    EXPECT_EQ(Part("Card/Frame/Picture")->GetComponent<engine::RawImage>()->Texture, texture)
        << "showing the new controller's capture";
}

TEST_F(ScreenshotControllerTest, DeletingTheCardThenSharingStillSharesTheLastCapture) {
    Take();
    Seconds(2.0);
    Events::OpenScreenshot();
    Seconds(0.6);
    ASSERT_TRUE(engine::UiPointer::Click(PathOf("Buttons/Delete")));
    Seconds(0.6);
    // Proves the delete went through, so that the share below really happens with the card gone.
    ASSERT_FALSE(Card().GetGameObject().ActiveSelf());

    Events::ShareLastScreenshot();
    ASSERT_EQ(Sheet.Shared.size(), 1u);
    EXPECT_TRUE(Near(MiddleOf(Sheet.Shared[0].at(0)), kRed));
    EXPECT_TRUE(Logged.Contains("Share result: Shared, selected app: Messages"));
}

TEST_F(ScreenshotControllerTest, TheCardsButtonsSaveAndShareWithAClickAndALogLine) {
    struct Ear {
        std::vector<AudioType> Heard;
        void Play(AudioType audio) { Heard.push_back(audio); }
    } ear;
    // Subscribed before the first click, so that both clicks are heard.
    Events::OnPlayAudio.Subscribe({&ear, &Ear::Play});
    Take();
    Seconds(2.0);
    Events::OpenScreenshot();
    Seconds(0.6);
    EXPECT_TRUE(engine::UiPointer::Click(PathOf("Buttons/Save")));
    EXPECT_TRUE(engine::UiPointer::Click(PathOf("Buttons/Share")));
    // The ear lives on this test's stack and has to leave the event before the test returns. Only
    // EXPECTs stand in between, as a failing ASSERT would return early and leave it subscribed.
    Events::OnPlayAudio.Unsubscribe({&ear, &Ear::Play});

    EXPECT_TRUE(Logged.Contains("OnSaveButtonClicked ---> Clicked"));
    EXPECT_TRUE(Logged.Contains("OnShareButtonClicked ---> Clicked"));
    EXPECT_EQ(Files(SaveFolder), std::vector<std::string>{"screen_1280x720_2024-01-31_13-45-07.png"});
    EXPECT_EQ(Sheet.Shared.size(), 1u);
    EXPECT_EQ(ear.Heard, (std::vector<AudioType>{AudioType::GenericUiClick, AudioType::GenericUiClick}));
    // The share came after the save, so its note has replaced the one about saving.
    EXPECT_EQ(Message(), "Shared");
}

TEST_F(ScreenshotControllerTest, AFolderThatCannotBeWrittenIsToldToThePlayerAndLosesNothing) {
    // A plain file stands where a folder is wanted, so creating "not a folder/Heat Run" below it
    // must fail.
    const fs::path inTheWay = Folder.Path() / "not a folder";
    std::ofstream(inTheWay) << "keep me";
    Take();
    Seconds(2.0);
    struct Case {
        const char* Name;
        fs::path Save;
        fs::path Share;
        void (*Raise)();
        const char* Told;
        const char* Logged;
    };
    // The first two cases break one folder each and leave the other usable; the third sets none at
    // all, which has a log line of its own.
    const Case cases[] = {
        {"save", inTheWay / "Heat Run", ShareFolder, &Events::SaveLastScreenshot,
         "Could not save the picture", "Screenshot not saved: folder \""},
        {"share", SaveFolder, inTheWay, &Events::ShareLastScreenshot, "Could not share the picture",
         "Screenshot not shared: folder \""},
        {"no folder set", "", "", &Events::SaveLastScreenshot, "Could not save the picture",
         "Screenshot not saved: no folder is set for saved screenshots"},
    };
    for (const Case& c : cases) {
        SetPlaces(c.Save, c.Share);
        c.Raise();
        EXPECT_TRUE(Logged.ContainsError(c.Logged)) << c.Name;
        EXPECT_EQ(Message(), c.Told) << c.Name;
        EXPECT_TRUE(MessageShown()) << c.Name;
        // Also clears the way for the next case: a note still showing would satisfy its
        // MessageShown() check by itself.
        Seconds(3.0);
        EXPECT_FALSE(MessageShown()) << c.Name << ": the note goes after a while";
    }
    EXPECT_TRUE(
        Logged.ContainsError((inTheWay / "Heat Run").string() + "\" could not be created (Not a directory)"));
    EXPECT_TRUE(Sheet.Shared.empty()) << "nothing is shared that was not written";

    // The capture is still there: once the folder can be written, the same picture is saved.
    SetPlaces(SaveFolder, ShareFolder);
    Events::SaveLastScreenshot();
    EXPECT_TRUE(Near(MiddleOf(SaveFolder / "screen_1280x720_2024-01-31_13-45-07.png"), kRed));
    EXPECT_EQ(Message(), "Saved to Heat Run");
    std::ifstream kept(inTheWay);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "keep me");
}

TEST_F(ScreenshotControllerTest, TheShareSheetsAnswerIsLoggedAndTold) {
    Take();
    Seconds(2.0);
    struct Case {
        engine::ShareResult Result;
        const char* App;
        const char* Logged;
        const char* Told; // the note before stays for Unknown
    };
    // The order matters: Unknown sets no note, so its "Not shared" is what the case before it left
    // behind.
    const Case cases[] = {
        {engine::ShareResult::Shared, "Files", "Share result: Shared, selected app: Files", "Shared"},
        {engine::ShareResult::NotShared, "", "Share result: NotShared, selected app: ", "Not shared"},
        {engine::ShareResult::Unknown, "", "Share result: Unknown, selected app: ", "Not shared"},
    };
    for (const Case& c : cases) {
        Sheet.Result = c.Result;
        Sheet.App = c.App;
        Events::ShareLastScreenshot();
        EXPECT_TRUE(Logged.Contains(c.Logged)) << c.Logged;
        EXPECT_EQ(Message(), c.Told) << c.Logged;
    }

    // With no sheet there is nobody to ask, yet the picture is written first. That makes the
    // fourth file counted below, after one from each of the three cases.
    engine::ShareSheet::SetCurrent(nullptr);
    Events::ShareLastScreenshot();
    EXPECT_EQ(Message(), "Sharing is not available here");
    EXPECT_EQ(Files(ShareFolder / "screenshots").size(), 4u) << "each share wrote its own copy";
}

TEST_F(ScreenshotControllerTest, ACaptureAfterTheScreenChangedSizeHoldsTheWholeNewScreen) {
    // Without this frame there would be no texture of the old size, and the change of size would
    // go untested.
    Frames(1); // the texture is made at 1280 x 720
    TheWorld->Service<engine::Renderer>().SetSurfaceSize(720, 1280);
    const TexturePtr texture = Take();
    EXPECT_EQ(texture->Width(), 720);
    EXPECT_EQ(texture->Height(), 1280);
    EXPECT_EQ(Events::GetLastScreenshot(), texture);
    Events::SaveLastScreenshot();
    EXPECT_TRUE(fs::exists(SaveFolder / "screen_720x1280_2024-01-31_13-45-07.png"));
    // The card arrives a frame after Take(), so its frame can be read only now. The ratio goes
    // from 1280/720, about 1.78, to 720/1280, which is 0.5625.
    Frames(2);
    EXPECT_FLOAT_EQ(Part("Card/Frame")->GetComponent<engine::AspectRatioFitter>()->AspectRatio,
                    720.0f / 1280.0f)
        << "the card takes the picture's new shape";
}

} // namespace
