/*
 * Holds the in-memory and the SQLite preference store to one contract, then checks how the current
 * store is installed. A maker type per store builds it, and the typed suite runs the same tests on
 * both, with a new temporary folder and store for each test. The tests write through the
 * PreferenceStore interface and read back through it, so a difference between the stores shows as
 * a failure for one type. The last test uses the process-wide current store instead.
 */
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/platform/PreferenceSamples.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct MemoryStoreMaker {
    // The folder is ignored, but the signature has to match the other maker because the fixture
    // calls both the same way.
    static std::unique_ptr<PreferenceStore> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryPreferenceStore>();
    }
};

struct SqliteStoreMaker {
    static std::unique_ptr<PreferenceStore> Make(const std::filesystem::path& folder) {
        // Starts with text so that the check below proves Open empties the report on success, and
        // does not merely leave it alone.
        std::string report = "not cleared";
        auto store = SqlitePreferenceStore::Open(folder / "prefs.db", &report);
        EXPECT_EQ(report, "");
        return store;
    }
};

// Both stores must behave the same to the game.
template <class Maker> class PreferenceStoreContract : public ::testing::Test {
protected:
    // Has to stay before m_store: the store is opened inside this folder and is destroyed first,
    // so the database is closed before the folder goes.
    platform_test::TempFolder m_folder;
    std::unique_ptr<PreferenceStore> m_store = Maker::Make(m_folder.Path());
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreMakers);

TYPED_TEST(PreferenceStoreContract, AwkwardKeysAndValuesRoundTripExactly) {
    // Stops the test here if the store could not be made, since the lines below would use a null
    // pointer. The "this->" is needed because the fixture is a template and its members depend on
    // the type.
    ASSERT_NE(this->m_store, nullptr);
    // Everything is written before anything is read. Reading after each write would miss keys that
    // overwrite one another, such as "Case" and "case" in a store that ignores case.
    for (const auto& [key, value] : platform_test::AwkwardEntries()) {
        this->m_store->SetString(key, value);
    }
    for (const auto& [key, value] : platform_test::AwkwardEntries()) {
        EXPECT_TRUE(this->m_store->HasKey(key)) << "key: " << key;
        EXPECT_EQ(this->m_store->GetString(key, "fallback"), value) << "key: " << key;
    }
    EXPECT_FALSE(this->m_store->HasKey("nul")) << "a key holding NUL must not match its prefix";
}

TYPED_TEST(PreferenceStoreContract, MissingKeysGiveTheFallback) {
    ASSERT_NE(this->m_store, nullptr);
    this->m_store->SetString("present", "here");
    EXPECT_FALSE(this->m_store->HasKey("absent"));
    EXPECT_EQ(this->m_store->GetString("absent", "fallback"), "fallback");
    // An empty fallback must come back as it is, like any other.
    EXPECT_EQ(this->m_store->GetString("absent", ""), "");
    EXPECT_EQ(this->m_store->GetInt("absent", 42), 42);
    EXPECT_FALSE(this->m_store->HasKey("Present")) << "keys are case-sensitive";
}

TYPED_TEST(PreferenceStoreContract, SettingAgainOverwrites) {
    ASSERT_NE(this->m_store, nullptr);
    this->m_store->SetString("coins", "10");
    this->m_store->SetString("coins", "250");
    EXPECT_EQ(this->m_store->GetString("coins", ""), "250");
    // A default view has no data pointer at all, unlike an empty string.
    this->m_store->SetString("coins", std::string_view());
    EXPECT_TRUE(this->m_store->HasKey("coins")) << "an empty value is still a value";
    EXPECT_EQ(this->m_store->GetString("coins", "fallback"), "");
}

TYPED_TEST(PreferenceStoreContract, DeletingRemovesOnlyWhatWasAskedFor) {
    ASSERT_NE(this->m_store, nullptr);
    this->m_store->SetString("keep", "1");
    this->m_store->SetString("drop", "2");
    this->m_store->DeleteKey("drop");
    // Deleting a key that was not set is no error and must leave "keep" alone.
    this->m_store->DeleteKey("never set");
    EXPECT_FALSE(this->m_store->HasKey("drop"));
    EXPECT_EQ(this->m_store->GetString("drop", "gone"), "gone");
    EXPECT_EQ(this->m_store->GetString("keep", ""), "1");

    this->m_store->DeleteAll();
    EXPECT_FALSE(this->m_store->HasKey("keep"));
    // The store has to remain usable after it has been emptied.
    this->m_store->SetString("after", "3");
    EXPECT_EQ(this->m_store->GetString("after", ""), "3");
}

TYPED_TEST(PreferenceStoreContract, GetIntReadsOnlyWholeIntegers) {
    ASSERT_NE(this->m_store, nullptr);
    // Differs from every number expected below, so a refused text cannot be mistaken for a parsed
    // one.
    constexpr int Fallback = -777;
    struct Case {
        const char* Stored;
        int Expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", Fallback},           // one past the largest int
        {"-2147483649", Fallback},          // one below the smallest int
        {"99999999999999999999", Fallback}, // far past any integer type
        {"1.5", Fallback},                  // fraction
        {"abc", Fallback},                  // not a number
        {"", Fallback},                     // empty text
        {" 12", Fallback},                  // leading space
        {"12 ", Fallback},                  // trailing space
        {"12abc", Fallback},                // trailing text
        {"+5", Fallback},                   // only '-' is accepted as a sign
        {"0x10", Fallback},                 // hexadecimal
        {"-", Fallback},                    // a sign alone
    };
    for (const Case& c : cases) {
        // The same key is reused, so a text wrongly taken as unset cannot hide behind an older
        // number: the new text has replaced it.
        this->m_store->SetString("number", c.Stored);
        EXPECT_EQ(this->m_store->GetInt("number", Fallback), c.Expected) << "stored: \"" << c.Stored << "\"";
    }
}

TEST(PreferenceStoreCurrent, ThrowsUntilAStoreIsInstalled) {
    // The current store is shared by the whole process, so the test first clears it and does not
    // rely on what ran before.
    PreferenceStore::SetCurrent(nullptr);
    try {
        PreferenceStore::Current();
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "no preference store installed");
    }

    MemoryPreferenceStore store;
    PreferenceStore::SetCurrent(&store);
    // Written through the shared access point and read from the object itself, which shows that
    // both are the same store.
    PreferenceStore::Current().SetString("volume", "7");
    EXPECT_EQ(store.GetInt("volume", 0), 7);
    EXPECT_EQ(&PreferenceStore::Current(), &store);
    // Uninstalled before the local store goes out of scope, or the current pointer would be left
    // dangling. It also shows that a null returns to the throwing state.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_THROW(PreferenceStore::Current(), std::logic_error);
}

} // namespace
} // namespace engine
