#include "game/data/Prefs.h"

#include "game/data/Enums.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace game;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        engine::PreferenceStore::SetCurrent(&Store);
        engine::Log::SetConsoleEnabled(false);
    }
    ~PrefsTest() override {
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    std::string Stored(const std::string& key) const { return Store.GetString(key, "<absent>"); }

    engine::MemoryPreferenceStore Store;
    engine::LogCapture Logged;
};

} // namespace

TEST_F(PrefsTest, ValuesAreStoredAsTheirJsonText) {
    struct Case {
        const char* What;
        std::function<void()> Write;
        const char* Text;
    };
    const Case cases[] = {
        {"an int", [] { Prefs::SetInt("k", 150); }, "150"},
        {"a negative int", [] { Prefs::SetInt("k", -3); }, "-3"},
        {"the smallest int", [] { Prefs::SetInt("k", std::numeric_limits<int>::min()); }, "-2147483648"},
        {"a whole float keeps a decimal point", [] { Prefs::SetFloat("k", 1.0f); }, "1.0"},
        {"zero", [] { Prefs::SetFloat("k", 0.0f); }, "0.0"},
        {"a quarter", [] { Prefs::SetFloat("k", 0.25f); }, "0.25"},
        {"the shortest text that reads back", [] { Prefs::SetFloat("k", 0.1f); }, "0.1"},
        {"a negative float", [] { Prefs::SetFloat("k", -2.5f); }, "-2.5"},
        {"a large whole float", [] { Prefs::SetFloat("k", 16777216.0f); }, "16777216.0"},
        {"an exponent needs no decimal point", [] { Prefs::SetFloat("k", 1e20f); }, "1e+20"},
        {"true", [] { Prefs::SetBool("k", true); }, "true"},
        {"false", [] { Prefs::SetBool("k", false); }, "false"},
        {"a text", [] { Prefs::SetString("k", "ab"); }, "\"ab\""},
        {"an empty text", [] { Prefs::SetString("k", ""); }, "\"\""},
        {"quotes, backslashes and controls are escaped", [] { Prefs::SetString("k", "say \"hi\"\\\n\t"); },
         "\"say \\\"hi\\\"\\\\\\n\\t\""},
        {"a level state as its number", [] { Prefs::SetObject("k", LevelState::Selected); }, "2"},
        {"an item state as its number", [] { Prefs::SetObject("k", ItemState::Unlocked); }, "1"},
    };
    for (const Case& c : cases) {
        c.Write();
        EXPECT_EQ(Stored("k"), c.Text) << c.What;
    }
}

TEST_F(PrefsTest, StoredValuesReadBackUnchanged) {
    for (float value : {0.0f, 1.0f, 0.1f, -0.3f, 1.0f / 3.0f, 123456.789f, 1e-30f, 3.4028235e38f}) {
        Prefs::SetFloat("f", value);
        EXPECT_EQ(Prefs::GetFloat("f"), value) << Stored("f");
    }
    for (int value : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        Prefs::SetInt("i", value);
        EXPECT_EQ(Prefs::GetInt("i"), value);
    }
    Prefs::SetString("s", "naïve \"quoted\"\n");
    EXPECT_EQ(Prefs::GetString("s", "fallback"), "naïve \"quoted\"\n");
    Prefs::SetBool("b", true);
    EXPECT_TRUE(Prefs::GetBool("b", false));
    Prefs::SetObject("e", LevelState::Completed);
    EXPECT_EQ(Prefs::GetObject("e", LevelState::Locked), LevelState::Completed);
    Prefs::SetColor("c", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(Prefs::GetColor("c", {}), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    Prefs::SetVector2("v2", {1.5f, -2.0f});
    EXPECT_EQ(Prefs::GetVector2("v2", {}), engine::Vector2(1.5f, -2.0f));
    Prefs::SetVector3("v3", {1.0f, 2.0f, 3.5f});
    EXPECT_EQ(Prefs::GetVector3("v3", {}), engine::Vector3(1.0f, 2.0f, 3.5f));
}

TEST_F(PrefsTest, ReadingAnAbsentKeyGivesTheDefaultAndWritesNothing) {
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Levels/count", 1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("Name", "nobody"), "nobody");
    EXPECT_EQ(Prefs::GetObject("Levels/City/state", LevelState::Selected), LevelState::Selected);
    EXPECT_FALSE(Prefs::HasKey("Coin"));
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_FALSE(Prefs::HasKey("Levels/City/state"));
}

TEST_F(PrefsTest, AStoredVolumeWinsOverTheDefault) {
    Prefs::SetFloat("Volume", 1);
    EXPECT_EQ(Stored("Volume"), "1.0");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume", 0.5f), 1.0f);
}

TEST_F(PrefsTest, ADeclinedConsentStillCountsAsAnswered) {
    Prefs::SetInt("Consent", 0);
    EXPECT_TRUE(Prefs::HasKey("Consent"));
}

TEST_F(PrefsTest, TheDebugLineShowsValuesAndEnumerationNames) {
    Prefs::SetInt("Coin", 150);
    Prefs::SetObject("Levels/City/state", LevelState::Completed);
    EXPECT_TRUE(Logged.Lines().empty()) << "no log without the debug flag";

    Prefs::GetInt("Coin", 0, true);
    Prefs::SetObject("Levels/City/state", LevelState::Completed, true);
    Prefs::GetObject("Levels/City/state", LevelState::Locked, true);
    Prefs::SetFloat("Volume", 1.0f, true);
    Prefs::SetString("Name", "ab", true);
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Coin Value: 150", "Levels/City/state Value: Completed",
                                        "Levels/City/state Value: Completed", "Volume Value: 1",
                                        "Name Value: ab"}));
    EXPECT_EQ(Stored("Levels/City/state"), "3");
}

TEST_F(PrefsTest, StoredTextOfAnotherTypeFailsTheReadNamingTheKey) {
    struct Case {
        const char* Text;
        std::function<void()> Read;
    };
    const Case cases[] = {
        {"abc", [] { Prefs::GetInt("k"); }},
        {"1.5", [] { Prefs::GetInt("k"); }},
        {"3000000000", [] { Prefs::GetInt("k"); }},
        {"\"1\"", [] { Prefs::GetFloat("k"); }},
        {"1", [] { Prefs::GetBool("k", false); }},
        {"12", [] { Prefs::GetString("k", ""); }},
        {"true", [] { Prefs::GetObject("k", LevelState::Locked); }},
        {"{\"r\":1}", [] { Prefs::GetColor("k", {}); }},
    };
    for (const Case& c : cases) {
        Store.SetString("k", c.Text);
        try {
            c.Read();
            ADD_FAILURE() << c.Text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"k\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(PrefsTest, ANullTextReadsAsEmpty) {
    Store.SetString("k", "null");
    EXPECT_EQ(Prefs::GetString("k", "fallback"), "");
}

TEST_F(PrefsTest, AFloatWithoutAJsonFormIsRefused) {
    EXPECT_THROW(Prefs::SetFloat("k", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_FALSE(Prefs::HasKey("k"));
}
