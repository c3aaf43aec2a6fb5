/*
 * Checks that WriteNewFile stores bytes under a name not yet in use, creating the folder if
 * needed, and reports failures with the path and the reason. The tests work in a temporary folder,
 * write through the function, then read the files back or search the error text. Names count up
 * from the plain one: screen.png, screen_2.png, screen_3.png.
 */
#include "engine/platform/NewFile.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class NewFileTest : public ::testing::Test {
protected:
    platform_test::TempFolder Folder;
};

TEST_F(NewFileTest, ANameAlreadyTakenGetsTheNextNumberAndNothingIsOverwritten) {
    // Neither folder exists yet, so the first write has to create both levels.
    const fs::path shots = Folder.Path() / "nested" / "shots";
    const fs::path first = WriteNewFile(shots, "screen", ".png", Bytes("one"));
    const fs::path second = WriteNewFile(shots, "screen", ".png", Bytes("two"));
    const fs::path third = WriteNewFile(shots, "screen", ".png", Bytes("three"));

    EXPECT_EQ(first, shots / "screen.png");
    EXPECT_EQ(second, shots / "screen_2.png");
    EXPECT_EQ(third, shots / "screen_3.png");
    EXPECT_EQ(Read(first), "one");
    EXPECT_EQ(Read(second), "two");
    EXPECT_EQ(Read(third), "three");
}

TEST_F(NewFileTest, AFolderThatCannotBeMadeOrWrittenNamesThePathAndTheReason) {
    const fs::path file = Folder.Path() / "in the way";
    std::ofstream(file) << "a file, not a folder";
    struct Case {
        const char* Name;
        fs::path Target;
        std::string Expected;
    };
    // The obstacle is the target itself in the first case and its parent in the second. The
    // message must name the folder asked for, not the file in the way.
    const Case cases[] = {
        {"a file where the folder should be", file, "folder \"" + file.string() + "\" could not be created"},
        {"a folder below a file", file / "below",
         "folder \"" + (file / "below").string() + "\" could not be created"},
    };
    for (const Case& c : cases) {
        try {
            WriteNewFile(c.Target, "screen", ".png", Bytes("picture"));
            ADD_FAILURE() << c.Name << ": expected an error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos)
                << c.Name << ": " << error.what();
            // The system's reason follows in parentheses, so an opening one shows that a reason
            // was given.
            EXPECT_NE(std::string(error.what()).find("("), std::string::npos)
                << c.Name << ": no reason given";
        }
    }
    // The file in the way must survive both failed attempts unchanged.
    EXPECT_EQ(Read(file), "a file, not a folder");
}

TEST_F(NewFileTest, AFileThatCannotBeOpenedNamesItsPath) {
    const fs::path taken = Folder.Path() / "screen.png";
    fs::create_directories(taken / "a folder of that name"); // "screen.png" is a folder and cannot be opened
    // Common Linux file systems allow 255 bytes in a name, so 300 cannot be opened at any number.
    // This must end in an error, not in a search for a free number.
    const std::string tooLong(300, 'x');
    try {
        WriteNewFile(Folder.Path(), tooLong, ".png", Bytes("picture"));
        ADD_FAILURE() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(
            std::string(error.what()).find(tooLong + ".png\" could not be written (File name too long)"),
            std::string::npos)
            << error.what();
    }
    EXPECT_EQ(WriteNewFile(Folder.Path(), "screen", ".png", Bytes("picture")), Folder.Path() / "screen_2.png")
        << "a folder holding the name counts as taken";
}

} // namespace
} // namespace engine
