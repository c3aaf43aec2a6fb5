/*
 * Checks how the data, cache and pictures folders are chosen from an explicit override, the XDG
 * variables and HOME, and how the pictures entry of user-dirs.dirs is read. The fixture moves HOME
 * into a temporary folder and unsets the XDG variables before a test body runs, then puts the old
 * values back. Most tests walk a table: set the variables, call the function, compare the path.
 * The environment belongs to the whole process, so these tests must not run beside threads that
 * read or change it.
 */
#include "engine/platform/DataFolders.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets the folder variables for one test and puts the originals back afterwards.
class FolderEnvironment : public ::testing::Test {
protected:
    // The old values are saved before the first Set, or the destructor would put test values back.
    // They are copied into strings because setenv may invalidate what getenv returned. A null from
    // getenv becomes nullopt, which keeps "unset" apart from "set but empty".
    FolderEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("HOME", m_home.string());
        Set("XDG_DATA_HOME", std::nullopt);
        Set("XDG_CONFIG_HOME", std::nullopt);
        Set("XDG_CACHE_HOME", std::nullopt);
        fs::create_directories(m_home);
    }
    // The body runs before the members are destroyed, so HOME no longer points into m_folder when
    // that folder object goes.
    ~FolderEnvironment() override {
        for (const auto& [name, value] : m_saved) {
            Set(name, value);
        }
    }

    // nullopt removes the variable, while an empty string leaves it defined with no text. The
    // tests rely on that difference: "" and nullopt are separate cases for XDG_DATA_HOME. The 1
    // lets setenv replace an existing value.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    void WriteUserDirs(const fs::path& configFolder, const std::string& text) {
        fs::create_directories(configFolder);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the caller reads it. An existing file is replaced, not appended to.
        std::ofstream(configFolder / "user-dirs.dirs") << text;
    }

    static constexpr const char* Names[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    // The names point at the string literals in Names, which live as long as the program, so bare
    // pointers are enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    platform_test::TempFolder m_folder;
    // Built from m_folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path m_home = m_folder.Path() / "home";
};

TEST_F(FolderEnvironment, DataFolderFollowsOverrideThenXdgThenHomeAndIsCreated) {
    struct Case {
        const char* Name;
        std::optional<std::string> XdgDataHome;
        std::optional<fs::path> Override;
        fs::path Expected;
    };
    // From first choice to last: the override beats a usable XDG_DATA_HOME, which beats HOME.
    // "heatrun" is added below the XDG and HOME folders, but an override is taken exactly as
    // given. An empty or relative XDG value counts as unset, so "relative/data" ends at
    // .local/share/heatrun under home.
    const Case cases[] = {
        {"override wins", (m_folder.Path() / "xdg").string(), m_folder.Path() / "custom" / "nested",
         m_folder.Path() / "custom" / "nested"},
        {"xdg data home", (m_folder.Path() / "xdg").string(), std::nullopt,
         m_folder.Path() / "xdg" / "heatrun"},
        {"home when xdg unset", std::nullopt, std::nullopt, m_home / ".local" / "share" / "heatrun"},
        {"home when xdg empty", "", std::nullopt, m_home / ".local" / "share" / "heatrun"},
        {"home when xdg relative", "relative/data", std::nullopt, m_home / ".local" / "share" / "heatrun"},
    };
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.XdgDataHome);
        EXPECT_EQ(DataFolder(c.Override), c.Expected) << c.Name;
        EXPECT_TRUE(fs::is_directory(c.Expected)) << c.Name;
    }
    // A relative path would resolve against the working directory, so honouring "relative/data"
    // would have left a "relative" folder there.
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME must not be created";
}

TEST_F(FolderEnvironment, DataFolderThatCannotBeCreatedNamesThePath) {
    const fs::path file = m_folder.Path() / "a file";
    std::ofstream(file) << "in the way";
    // Two ways to fail: a plain file stands where the folder should be, or a parent of the folder
    // is a plain file.
    for (const fs::path& folder : {file, file / "below"}) {
        try {
            DataFolder(folder);
            ADD_FAILURE() << folder << ": expected std::runtime_error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + folder.string() + "\" could not be created"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(FolderEnvironment, DataFolderWithoutAnyHomeIsAnError) {
    // The fixture has already unset XDG_DATA_HOME, so without HOME there is nothing left to build
    // a default from. An override needs neither variable and still works.
    Set("HOME", std::nullopt);
    EXPECT_THROW(DataFolder(std::nullopt), std::runtime_error);
    EXPECT_NO_THROW(DataFolder(m_folder.Path() / "given"));
}

TEST_F(FolderEnvironment, CacheFolderFollowsTheDataOverrideThenXdgThenHome) {
    struct Case {
        const char* Name;
        std::optional<std::string> XdgCacheHome;
        std::optional<fs::path> DataOverride;
        fs::path Expected;
    };
    // A data override takes the cache along: with "data" given, the result is "data/cache"
    // although XDG_CACHE_HOME says /var/cache. A relative value such as "cache" is passed over in
    // favour of HOME, as for the data folder.
    const Case cases[] = {
        {"beside the data override", "/var/cache", m_folder.Path() / "data",
         m_folder.Path() / "data" / "cache"},
        {"xdg cache home", "/var/cache", std::nullopt, fs::path("/var/cache/heatrun")},
        {"home when xdg unset", std::nullopt, std::nullopt, m_home / ".cache" / "heatrun"},
        {"home when xdg relative", "cache", std::nullopt, m_home / ".cache" / "heatrun"},
    };
    for (const Case& c : cases) {
        Set("XDG_CACHE_HOME", c.XdgCacheHome);
        EXPECT_EQ(CacheFolder(c.DataOverride), c.Expected) << c.Name;
    }
    EXPECT_FALSE(fs::exists(m_home / ".cache")) << "made only when something is written there";
    // The last case left "cache" in XDG_CACHE_HOME; clearing both variables removes the two
    // remaining sources.
    Set("HOME", std::nullopt);
    Set("XDG_CACHE_HOME", std::nullopt);
    EXPECT_THROW(CacheFolder(), std::runtime_error);
}

TEST(ParsePicturesDir, ReadsTheEntryAsTextExpandingOnlyALeadingHome) {
    // Home is an argument, so the expected paths do not depend on the HOME of the machine running
    // the test.
    const fs::path home = "/home/driver";
    struct Case {
        const char* Name;
        const char* Text;
        std::optional<fs::path> Expected;
    };
    // The value must be quoted and be absolute or start with $HOME as a whole word: "$HOMEWORK/x"
    // gives nothing. Home by itself means no pictures folder. The doubled slash matters because
    // joining a path with "/Pictures", which is absolute, would drop home and give "/Pictures".
    // Other shell syntax stays as plain characters in the folder name.
    const Case cases[] = {
        {"file as written by xdg-user-dirs",
         "# This file is written by xdg-user-dirs-update\n"
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/"
         "Videos\"\n",
         home / "Pictures"},
        {"absolute path", "XDG_PICTURES_DIR=\"/media/photos\"", fs::path("/media/photos")},
        {"spaces around the sign", "  XDG_PICTURES_DIR = \"$HOME/My Pictures\"\n", home / "My Pictures"},
        {"doubled slash stays under home", "XDG_PICTURES_DIR=\"$HOME//Pictures\"", home / "Pictures"},
        {"escaped quote", R"(XDG_PICTURES_DIR="$HOME/say \"cheese\"")", home / "say \"cheese\""},
        {"last entry wins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", home / "New"},
        {"command substitution is literal", "XDG_PICTURES_DIR=\"$HOME/$(rm -rf ~)\"", home / "$(rm -rf ~)"},
        {"backticks are literal", "XDG_PICTURES_DIR=\"$HOME/`rm -rf ~`\"", home / "`rm -rf ~`"},
        {"other variables are literal", "XDG_PICTURES_DIR=\"$HOME/$USER/pics\"", home / "$USER/pics"},
        {"escaped home is a folder name", R"(XDG_PICTURES_DIR="/srv/\$HOME")", fs::path("/srv/$HOME")},
        {"no entry", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"longer key", "XDG_PICTURES_DIRECTORY=\"$HOME/Pictures\"\n", std::nullopt},
        {"home alone turns it off", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"home without slash turns it off", "XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
        {"command instead of a path", "XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", std::nullopt},
        {"other variable first", "XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"relative path", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"unterminated quote", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"garbage", "\x01\xff\xfe=\"\"\"XDG_PICTURES_DIR\n==\"/\0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePicturesDir(c.Text, home), c.Expected) << c.Name;
    }
}

TEST_F(FolderEnvironment, PicturesFolderComesFromUserDirsOrFallsBackToTheDataFolder) {
    struct Case {
        const char* Name;
        // The value for XDG_CONFIG_HOME; nullopt leaves it unset, so .config under home is
        // searched.
        std::optional<fs::path> ConfigHome;
        // Where user-dirs.dirs is written; nullopt writes none.
        std::optional<fs::path> UserDirsFolder;
        const char* UserDirs;
        std::optional<fs::path> DataOverride;
        fs::path Expected;
    };
    const fs::path config = m_folder.Path() / "config";
    const fs::path data = m_folder.Path() / "data";
    // A configured folder gets "Heat Run" added, so "$HOME/Photos" becomes Photos/Heat Run under
    // home. The fallback is plain "Pictures" inside the data folder, which already belongs to the
    // game.
    const Case cases[] = {
        {"xdg config home", config, config, "XDG_PICTURES_DIR=\"$HOME/Photos\"\n", std::nullopt,
         m_home / "Photos" / "Heat Run"},
        {"default config folder", std::nullopt, m_home / ".config", "XDG_PICTURES_DIR=\"/srv/shots\"\n",
         std::nullopt, fs::path("/srv/shots") / "Heat Run"},
        {"no user-dirs file", config, std::nullopt, "", std::nullopt,
         m_home / ".local" / "share" / "heatrun" / "Pictures"},
        {"no pictures entry", config, config, "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt,
         m_home / ".local" / "share" / "heatrun" / "Pictures"},
        {"fallback honours the data override", config, config, "", data, data / "Pictures"},
    };
    for (const Case& c : cases) {
        // Both places a user-dirs.dirs could lie are emptied first. Otherwise the file from "xdg
        // config home" would still answer in "no user-dirs file", which uses the same config
        // folder.
        fs::remove_all(config);
        fs::remove_all(m_home / ".config");
        Set("XDG_CONFIG_HOME",
            c.ConfigHome ? std::optional<std::string>(c.ConfigHome->string()) : std::nullopt);
        if (c.UserDirsFolder) {
            WriteUserDirs(*c.UserDirsFolder, c.UserDirs);
        }
        EXPECT_EQ(PicturesFolder(c.DataOverride), c.Expected) << c.Name;
    }
}

TEST_F(FolderEnvironment, PicturesFolderNeverRunsWhatTheFileContains) {
    const fs::path marker = m_folder.Path() / "ran";
    // If a shell ever ran this text, the marker file would appear. The single quotes keep a path
    // with spaces in one piece.
    const std::string touch = "$(touch '" + marker.string() + "')";
    // The command stands in three places: the value of another entry, a bare line in backticks,
    // and the pictures entry itself.
    WriteUserDirs(m_home / ".config", "XDG_DESKTOP_DIR=\"" + touch + "\"\n`touch '" + marker.string() +
                                          "'`\nXDG_PICTURES_DIR=\"$HOME/" + touch + "\"\n");

    // The command comes back letter for letter as part of the path. It starts with "$", not "/",
    // so joining it keeps m_home in front.
    EXPECT_EQ(PicturesFolder(), m_home / touch / "Heat Run");
    EXPECT_FALSE(fs::exists(marker));
}

} // namespace
} // namespace engine
