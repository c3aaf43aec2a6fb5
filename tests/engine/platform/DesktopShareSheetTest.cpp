/*
 * Checks that sharing a picture copies it into the pictures folder, hands the copy's address to
 * the desktop and reports one result. The fixture installs a recording opener as the current
 * AddressOpener, so no real program starts, and the test decides whether the desktop accepts.
 * Share passes files through the sheet and returns what was reported; the tests then compare the
 * copies, the launched addresses and the log.
 */
#include "engine/platform/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Notes the address before answering, so refused launches are recorded too. The reason is filled
// in even on success; the tests expect it in the log after a refusal.
class RecordingOpener : public AddressOpener {
public:
    bool Launch(const std::string& url, std::string& reason) override {
        Launched.push_back(url);
        reason = "the desktop said no";
        return Takes;
    }
    std::vector<std::string> Launched;
    bool Takes = true;
};

std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class DesktopShareSheetTest : public ::testing::Test {
protected:
    DesktopShareSheetTest() {
        AddressOpener::SetCurrent(&Opener);
        std::ofstream(Shot) << "picture";
    }
    // The current opener is a shared pointer to a member of this fixture, so it is taken out
    // before that member is destroyed.
    ~DesktopShareSheetTest() override { AddressOpener::SetCurrent(nullptr); }

    // The result the sheet reported, once.
    std::optional<std::pair<ShareResult, std::string>> Share(const std::vector<fs::path>& files) {
        std::optional<std::pair<ShareResult, std::string>> result;
        int reports = 0;
        // The callback holds references to locals, so the report has to arrive before Open
        // returns. Counting catches a missing or a second report, which the optional alone would
        // not show.
        Sheet.Open({files, [&](ShareResult r, const std::string& app) {
                        result.emplace(r, app);
                        ++reports;
                    }});
        EXPECT_EQ(reports, 1);
        return result;
    }

    platform_test::TempFolder Folder;
    fs::path Shot = Folder.Path() / "screen_1x1_2024-01-31_13-45-07.png";
    fs::path Pictures = Folder.Path() / "Pictures" / "Heat Run";
    RecordingOpener Opener;
    DesktopShareSheet Sheet{Pictures};
    LogCapture Logged;
};

TEST_F(DesktopShareSheetTest, TheFileIsCopiedToThePicturesFolderAndHandedToTheDesktop) {
    const auto result = Share({Shot});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->first, ShareResult::Shared);
    EXPECT_EQ(result->second, DesktopShareSheet::kAppName);
    const fs::path copy = Pictures / Shot.filename();
    EXPECT_EQ(Read(copy), "picture");
    EXPECT_EQ(Opener.Launched, std::vector<std::string>{FileUrl(copy)});

    // Sharing the same picture again keeps the first copy.
    std::ofstream(Shot) << "newer picture";
    // The name is taken but the content has changed, so the new picture goes to a "_2" name and
    // the first copy stays as it was.
    EXPECT_EQ(Share({Shot})->first, ShareResult::Shared);
    EXPECT_EQ(Read(copy), "picture");
    EXPECT_EQ(Read(Pictures / "screen_1x1_2024-01-31_13-45-07_2.png"), "newer picture");
}

TEST_F(DesktopShareSheetTest, WhatCannotBeCopiedOrOpenedIsNotShared) {
    struct Case {
        const char* Name;
        std::vector<fs::path> Files;
        bool DesktopTakes;
        const char* Logged; // an error line holding this, or nothing
    };
    const fs::path missing = Folder.Path() / "gone.png";
    // An empty list and a refusal expect no error line. The refusal comes after copying, so the
    // address logged below is that of the copy.
    const Case cases[] = {
        {"nothing attached", {}, true, nullptr},
        {"a file that is gone", {missing}, true, "could not be read"},
        {"the desktop refuses", {Shot}, false, nullptr},
    };
    for (const Case& c : cases) {
        Opener.Takes = c.DesktopTakes;
        const auto result = Share(c.Files);
        ASSERT_TRUE(result) << c.Name;
        EXPECT_EQ(result->first, ShareResult::NotShared) << c.Name;
        EXPECT_EQ(result->second, "") << c.Name;
        if (c.Logged) {
            EXPECT_TRUE(Logged.ContainsError(c.Logged)) << c.Name;
        }
    }
    EXPECT_TRUE(Logged.Contains("Open address: " + FileUrl(Pictures / Shot.filename()) +
                                " not opened: the desktop said no"));
}

} // namespace
} // namespace engine
