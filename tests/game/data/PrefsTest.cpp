/*
 * Tests Prefs, which turns typed values into JSON text and keeps them in whichever PreferenceStore
 * is current. Most checks go through two doors: Prefs for the typed view, and the store itself for
 * the exact text. The remaining tests cover unreadable entries, which are moved aside and then
 * read as absent, and transactions, which hold writes back until the outermost one commits. The
 * current store is global, so it has to be set before any Prefs call.
 */
#include "game/data/Prefs.h"

#include "game/data/Enums.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace game;

namespace {

// Gives each test an empty in-memory store and a log capture, so nothing carries over from one
// test to the next.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        engine::PreferenceStore::SetCurrent(&Store);
        engine::Log::SetConsoleEnabled(false);
    }
    // The global pointer is reset here because Store is destroyed right after this body; otherwise
    // it would dangle into the next test.
    ~PrefsTest() override {
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // Reads the raw text past Prefs. The marker lets a failed comparison tell an absent key from
    // one holding an empty text.
    std::string Stored(const std::string& key) const { return Store.GetString(key, "<absent>"); }

    engine::MemoryPreferenceStore Store;
    engine::LogCapture Logged;
};

} // namespace

// The stored text is a format that existing saves depend on, so it is pinned character by
// character. Whole floats keep ".0" unless an exponent already marks them, and enumerations are
// stored by number, so reordering their members would change what old saves mean.
TEST_F(PrefsTest, ValuesAreStoredAsTheirJsonText) {
    struct Case {
        const char* What;
        std::function<void()> Write;
        const char* Text;
    };
    // All cases write the same key, each replacing the text of the one before.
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
        {"a small fraction", [] { Prefs::SetFloat("k", 1e-7f); }, "1e-07"},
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
    // Compared for exact equality, since the shortest text must still give back the identical
    // float. The list includes a third, which has no finite decimal form, and the largest finite
    // float.
    for (float value : {0.0f, 1.0f, 0.1f, -0.3f, 1.0f / 3.0f, 123456.789f, 1e-30f, 3.4028235e38f}) {
        Prefs::SetFloat("f", value);
        EXPECT_EQ(Prefs::GetFloat("f"), value) << Stored("f");
    }
    // Both ends of the int range, where a detour through float would lose digits.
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

// Defaults are returned and not saved, so a default changed later still takes effect for players
// who never set the value.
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

// HasKey asks whether something was stored, not what: 0 is also the default GetInt returns, so the
// value alone could not tell a refusal from no answer.
TEST_F(PrefsTest, ADeclinedConsentStillCountsAsAnswered) {
    Prefs::SetInt("Consent", 0);
    EXPECT_TRUE(Prefs::HasKey("Consent"));
}

// The last argument turns on a log line for reads and writes alike. That line is for people: the
// state appears as Completed though 3 is stored, and the volume as 1 though its stored form is
// 1.0.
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

// Covers wrong types, numbers out of range and plain nonsense. The first read warns once, removes
// the entry from its key and keeps the original text aside; the second finds the key absent and
// gives the default silently.
TEST_F(PrefsTest, AStoredTextThatDoesNotReadAsItsTypeIsSetAsideOnceAndReadsAsAbsent) {
    struct Case {
        const char* Text;
        std::function<bool()> ReadsTheDefault;
        const char* Expected;
    };
    // Ten million digits, to show that the length of a bad entry does not carry over into the
    // warning. The string must outlive the cases, which hold a pointer into it.
    const std::string huge(10'000'000, '7');
    // Several entries sit just past a limit: 2147483648 is one above the largest int, 1e39 exceeds
    // the largest float, and 7 lies beyond the last ItemState member, 2. A stored 1 is not taken
    // as true.
    const Case cases[] = {
        {"abc", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"1e999", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"2147483648", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"18446744073709551615", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"1.5", [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {huge.c_str(), [] { return Prefs::GetInt("k", 5) == 5; }, "a whole number"},
        {"\"1\"", [] { return Prefs::GetFloat("k", 0.5f) == 0.5f; }, "a finite number"},
        {"1e39", [] { return Prefs::GetFloat("k", 0.5f) == 0.5f; }, "a finite number"},
        {"1", [] { return !Prefs::GetBool("k", false); }, "true or false"},
        {"12", [] { return Prefs::GetString("k", "d") == "d"; }, "a text"},
        {"true", [] { return Prefs::GetObject("k", LevelState::Unlocked) == LevelState::Unlocked; },
         "a member number from 0 to 3"},
        {"7", [] { return Prefs::GetObject("k", ItemState::Unlocked) == ItemState::Unlocked; },
         "a member number from 0 to 2"},
        {"{\"r\":1}", [] { return Prefs::GetColor("k", {}) == engine::Color{}; }, "an object with numbers"},
    };
    for (const Case& c : cases) {
        // A new store for each case, so the count of set-aside entries starts at 0 and must end at
        // exactly 1.
        engine::MemoryPreferenceStore store;
        engine::PreferenceStore::SetCurrent(&store);
        store.SetString("k", c.Text);
        Logged.Clear();
        EXPECT_TRUE(c.ReadsTheDefault()) << c.Text;
        EXPECT_TRUE(c.ReadsTheDefault()) << c.Text << ", read again";
        const auto warnings = Logged.Texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.Text;
        EXPECT_NE(warnings[0].find("preference \"k\" holds"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.Expected), std::string::npos) << warnings[0];
        EXPECT_LT(warnings[0].size(), 200u) << "only a prefix of the bad text is shown";
        EXPECT_FALSE(store.HasKey("k")) << c.Text;
        ASSERT_EQ(store.SetAsideEntries().size(), 1u) << c.Text;
        EXPECT_EQ(store.SetAsideEntries()[0].Value, c.Text) << "kept as found";
    }
    // The last store of the loop no longer exists, so the current pointer goes back to the
    // fixture's own.
    engine::PreferenceStore::SetCurrent(&Store);
}

// A million is written out in full, unlike 1e20, which gets an exponent. The byte 0xFF can never
// occur in UTF-8, so it is stored as the replacement character U+FFFD, the bytes EF BF BD, with
// one warning.
TEST_F(PrefsTest, WholeFloatsKeepTheirDigitsAndTextThatIsNotUtf8IsStoredReplaced) {
    Prefs::SetFloat("f", 100000.0f);
    EXPECT_EQ(Stored("f"), "100000.0");
    Prefs::SetFloat("f", 1e6f);
    EXPECT_EQ(Stored("f"), "1000000.0");
    Prefs::SetString("s", "ok\xff");
    EXPECT_EQ(Prefs::GetString("s", ""), "ok\xef\xbf\xbd");
    ASSERT_EQ(Logged.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Warning)[0].starts_with(
        "preference \"s\": the text is not valid UTF-8"));
}

TEST_F(PrefsTest, ATransactionStoresItsWritesTogetherOrNotAtAll) {
    Prefs::SetInt("a", 1);
    {
        // From here to the end of the scope, writes through Prefs are held back. Leaving the scope
        // without Commit discards them.
        Prefs::Transaction change;
        Prefs::SetInt("a", 2);
        Prefs::SetInt("b", 3);
        EXPECT_EQ(Prefs::GetInt("a"), 2) << "reads see the writes held back";
        EXPECT_EQ(Stored("a"), "1") << "nothing reaches the store before the commit";
    }
    EXPECT_EQ(Stored("a"), "1") << "a transaction closed without commit is dropped";
    EXPECT_FALSE(Prefs::HasKey("b"));
    {
        Prefs::Transaction change;
        Prefs::SetInt("a", 2);
        {
            // Committing an inner transaction only hands its writes to the enclosing one, so code
            // that uses its own transaction can be called inside a larger change without splitting
            // it.
            Prefs::Transaction inner;
            Prefs::SetInt("b", 3);
            inner.Commit();
        }
        // Asks the store directly, because a read through Prefs would already see the write held
        // back.
        EXPECT_FALSE(Store.HasKey("b")) << "the outer transaction alone writes";
        change.Commit();
    }
    EXPECT_EQ(Stored("a"), "2");
    EXPECT_EQ(Stored("b"), "3");
}

// A stored JSON null is neither bad text nor an absent key, so the fallback is not used.
TEST_F(PrefsTest, ANullTextReadsAsEmpty) {
    Store.SetString("k", "null");
    EXPECT_EQ(Prefs::GetString("k", "fallback"), "");
}

// JSON has no way to write infinity. The exception comes before anything is stored, so no
// unreadable entry is left behind.
TEST_F(PrefsTest, AFloatWithoutAJsonFormIsRefused) {
    EXPECT_THROW(Prefs::SetFloat("k", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_FALSE(Prefs::HasKey("k"));
}
