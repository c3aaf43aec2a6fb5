/*
 * Puts a recording opener in the place of the desktop and checks what reaches it, what the open
 * functions return and what they log. The fixture installs the recorder for each test and takes it
 * away afterwards, so no test starts a real program.
 */
#include "engine/platform/AddressOpener.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes down what it is handed instead of starting anything.
class RecordingOpener : public AddressOpener {
public:
    // Records the address before answering, so a refused launch is listed too. The refusal text
    // doubles as the switch: a non-empty one makes the launch fail and is handed back as the
    // reason.
    bool Launch(const std::string& url, std::string& reason) override {
        Launched.push_back(url);
        reason = Refusal;
        return Refusal.empty();
    }
    std::vector<std::string> Launched;
    std::string Refusal; // empty: the desktop takes everything
};

class AddressOpenerTest : public ::testing::Test {
protected:
    AddressOpenerTest() { AddressOpener::SetCurrent(&Opener); }
    // Runs before the members are destroyed, so the current opener never points at a dead Opener.
    ~AddressOpenerTest() override { AddressOpener::SetCurrent(nullptr); }

    RecordingOpener Opener;
    LogCapture Logged;
};

TEST_F(AddressOpenerTest, OnlyWebAddressesAreOpenedAndEverythingElseIsRefusedWithAWarning) {
    struct Case {
        const char* Address;
        bool Opened;
    };
    const Case cases[] = {
        {"http://example.com", true},          {"https://example.com/heat-run?from=menu#top", true},
        {"HTTPS://EXAMPLE.COM", true},         {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},        {"", false},
        {"mailto:someone@example.com", false}, {"https://", false},
        {"https:///no-host", false},           {"ftp://example.com", false},
        {"https://example.com/a b", false},    {"https://example.com/\n--flag", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) {
        Opener.Launched.clear();
        // The capture keeps growing over the rows, so each row is measured against the count
        // before it. A refused address adds exactly one warning across both calls below.
        const size_t warnings = Logged.Texts(LogLevel::Warning).size();
        EXPECT_EQ(IsWebAddress(c.Address), c.Opened) << c.Address;
        EXPECT_EQ(OpenWebAddress(c.Address), c.Opened) << c.Address;
        EXPECT_EQ(Opener.Launched,
                  c.Opened ? std::vector<std::string>{c.Address} : std::vector<std::string>{})
            << c.Address;
        EXPECT_EQ(Logged.Texts(LogLevel::Warning).size(), warnings + (c.Opened ? 0 : 1)) << c.Address;
    }
    EXPECT_TRUE(Logged.Contains("Open address: https://example.com/heat-run?from=menu#top"));
    EXPECT_TRUE(Logged.Contains(
        "Open address: refused \"javascript:alert(1)\": only http and https addresses are opened"));
}

TEST_F(AddressOpenerTest, AFileIsOpenedAsAFileAddressThatNoCharacterOfItsPathCanBend) {
    // Left as they are, # would start a fragment and ? a query, cutting the path short; they
    // become %23 and %3F.
    EXPECT_TRUE(OpenLocalFile("/home/driver/Pictures/Heat Run/shot #1?.png"));
    EXPECT_EQ(Opener.Launched,
              std::vector<std::string>{"file:///home/driver/Pictures/Heat%20Run/shot%20%231%3F.png"});
    // The .. step is resolved before encoding, and ü becomes its two UTF-8 bytes.
    EXPECT_EQ(FileUrl("/tmp/a/../b/ü"), "file:///tmp/b/%C3%BC");

    Opener.Launched.clear();
    EXPECT_FALSE(OpenLocalFile("Pictures/shot.png"));
    EXPECT_TRUE(Opener.Launched.empty()) << "a relative path depends on where the game was started";
}

TEST_F(AddressOpenerTest, ADesktopThatRefusesOrIsMissingIsReportedAndNothingElseIsTried) {
    Opener.Refusal = "no handler for this address";
    EXPECT_FALSE(OpenWebAddress("https://example.com"));
    EXPECT_TRUE(Logged.Contains("Open address: https://example.com not opened: no handler for this address"));

    AddressOpener::SetCurrent(nullptr);
    // The refused attempt above was recorded as well, so the list is emptied before checking that
    // nothing more arrives.
    Opener.Launched.clear();
    EXPECT_FALSE(OpenWebAddress("https://example.com"));
    EXPECT_FALSE(OpenLocalFile("/tmp/shot.png"));
    EXPECT_TRUE(Opener.Launched.empty());
    EXPECT_TRUE(
        Logged.Contains("Open address: https://example.com not opened: there is no desktop to open it"));
}

} // namespace
} // namespace engine
