/*
 * Runs the sqlite preference store against real files in a temporary folder, covering round trips,
 * commits, refused writes, entries set aside and files it cannot use. The fixture holds the
 * folder, the database path and the report of the latest open. A second, plain sqlite connection
 * builds awkward files and reads back what the store wrote, so results are not judged through the
 * store alone. Damaged files come from a table of cases that drives one parameterised test: write
 * the bad file, open the store, then compare the report, the moved copy and the fresh store.
 * Stores are closed before a reopen, so the values read then come from disk.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/platform/PreferenceSamples.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sqlite names its companion files after the database: the write-ahead log, the shared-memory
// index and the rollback journal. Those present belong to the database, so a move has to take them
// along.
constexpr std::array<const char*, 4> FileSuffixes = {"", "-wal", "-shm", "-journal"};

// Appending with += adds characters without a path separator, so "prefs.db" and "-wal" give
// "prefs.db-wal" in the same folder, where / would give a file inside a folder named prefs.db.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened yields an empty
// string instead of an error, so callers check that it exists first when the difference matters.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the store opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A linear congruential generator, so the same size and seed give the same bytes in each run and a
// failure can be repeated. Unsigned arithmetic wraps by definition. The byte is taken from bits 16
// to 23 because the lowest bits of such a generator repeat after a few steps. With seed 1 the
// first state is 0x41C67EA6, which gives the byte 0xC6.
std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A plain connection, for building files the store must refuse and for looking at what it wrote.
class RawDatabase {
public:
    // Sqlite creates the database if there is no file yet, which lets the damage cases build one
    // from nothing. It reads the contents only when a statement needs them, so opening alone does
    // not prove that a file is a database.
    explicit RawDatabase(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &m_database) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_database));
        }
    }
    ~RawDatabase() { sqlite3_close(m_database); }
    // The handle has a single owner; a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs each statement of a semicolon-separated list in turn and stops at the first error. The
    // exception carries the SQL, so a failing setup step can be told apart from a failing store.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Sqlite allocates the message, so it is copied here before being freed. Freeing a
            // null pointer is a no-op.
            std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }
    // The first column of the first row, or "<none>".
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_database));
        }
        // Stays in place when the query gives no row, or when stepping fails, so a comparison with
        // the expected value fails with a readable text.
        std::string result = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // Sqlite converts numbers to text here, which is why a count is compared with "0" and
            // an integer column with "9000". The pointer belongs to the statement and dies when it
            // is finalized, so the text is copied first.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }
    // Leaves committed pages in the -wal file when closing, as a crash would.
    void KeepWalOnClose() { sqlite3_db_config(m_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* m_database = nullptr;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// test sees another's database.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Each call hands over the same string, so m_report speaks of the latest open only. Tests that
    // expect it to be empty after a clean reopen also check that an older report does not linger.
    std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(m_file, &m_report); }
    // The one file the store moved aside (journal files share its name plus their suffix).
    fs::path MovedAside() {
        // The match must cover the whole name, so "prefs.db.corrupt-12345678-123456" counts while
        // the same name followed by "-wal" does not.
        const std::regex asideName(R"(prefs\.db\.corrupt-\d{8}-\d{6})");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
            if (std::regex_match(entry.path().filename().string(), asideName)) {
                found.push_back(entry.path());
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
        // only recorded here and the empty list still has to be handled below.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? fs::path() : found.front();
    }

    platform_test::TempFolder m_folder;
    // Has to stay below m_folder: members are initialised in order of declaration, and this one
    // reads the folder's path.
    fs::path m_file = m_folder.Path() / "prefs.db";
    std::string m_report;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The enclosing block destroys this store before the reopen, so the checks that follow
        // read the file and not this object's state.
        auto store = Open();
        ASSERT_NE(store, nullptr) << m_report;
        for (const auto& [key, value] : platform_test::AwkwardEntries()) {
            store->SetString(key, value);
        }
        // These two changes come after the samples are stored, so the reopened store must show the
        // last write for one key and no trace of the other, with the remaining samples untouched.
        store->SetString("plain", "overwritten");
        store->DeleteKey("Case");
    }
    auto reopened = Open();
    ASSERT_NE(reopened, nullptr) << m_report;
    EXPECT_EQ(m_report, "");
    for (const auto& [key, value] : platform_test::AwkwardEntries()) {
        if (key == "plain") {
            EXPECT_EQ(reopened->GetString(key, ""), "overwritten");
        } else if (key == "Case") {
            EXPECT_FALSE(reopened->HasKey(key));
        } else {
            // The default differs from an empty value, so a lost key shows up as "fallback" and
            // cannot pass for an entry that was stored empty.
            EXPECT_EQ(reopened->GetString(key, "fallback"), value) << "key: " << key;
        }
    }

    // Closing and opening again shows that the deletion reached the file as well.
    reopened->DeleteAll();
    reopened.reset();
    auto cleared = Open();
    ASSERT_NE(cleared, nullptr) << m_report;
    EXPECT_FALSE(cleared->HasKey("case"));
    EXPECT_FALSE(cleared->HasKey(""));
}

TEST_F(SqlitePreferenceStoreTest, EachWriteIsCommittedAtOnceInTheWriteAheadJournal) {
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    // The apostrophe would end the literal early if the value were pasted into SQL text unescaped.
    store->SetString("best lap", "it's 61");

    // A separate connection sees committed data only. Reading the row while the store is still
    // open therefore shows that the write was not waiting in an open transaction or for the store
    // to close.
    RawDatabase other(m_file);
    // WAL mode is recorded in the database file, so this connection reports the mode that the
    // store chose.
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'best lap'"), "it's 61");
    store->DeleteKey("best lap");
    EXPECT_EQ(other.Text("SELECT count(*) FROM preferences"), "0");
}

TEST_F(SqlitePreferenceStoreTest, RefusedWriteThrowsNamingTheFileAndChangesNothing) {
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    store->SetString("coins", "10");
    {
        // A trigger makes the database refuse every change, the way a full or failing disk would.
        RawDatabase other(m_file);
        // RAISE(ABORT) undoes the current statement and passes its text on as the error message,
        // which the checks below look for. Triggers are part of the schema in the file, so they
        // bind the store's open connection too.
        for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
            other.Exec(std::string("CREATE TRIGGER refuse_") + change + " BEFORE " + change +
                       " ON preferences BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
        }
    }
    // One entry for each kind of change. The lambdas refer to the store variable, so they have to
    // run before it is reset.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"overwrite", [&] { store->SetString("coins", "20"); }},
        {"new key", [&] { store->SetString("gems", "1"); }},
        {"delete", [&] { store->DeleteKey("coins"); }},
        {"delete all", [&] { store->DeleteAll(); }},
    };
    for (const auto& [name, write] : writes) {
        try {
            write();
            // Records the failure without leaving the test, so the remaining kinds of write are
            // still tried.
            ADD_FAILURE() << name << ": expected std::runtime_error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(m_file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("disk refused"), std::string::npos) << error.what();
        }
        // Checked after each attempt, so a write that throws and still changes something is pinned
        // to its name.
        EXPECT_EQ(store->GetString("coins", ""), "10") << name;
        EXPECT_FALSE(store->HasKey("gems")) << name;
    }

    store.reset();
    // The triggers would outlast the store because they live in the file. Dropping them leaves
    // just the table and its rows for the reopen; the connection is a temporary and closes with
    // this statement.
    RawDatabase(m_file).Exec(
        "DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE; DROP TRIGGER refuse_DELETE");
    auto reopened = Open();
    ASSERT_NE(reopened, nullptr) << m_report;
    EXPECT_EQ(reopened->GetString("coins", ""), "10");
    EXPECT_FALSE(reopened->HasKey("gems"));
}

TEST_F(SqlitePreferenceStoreTest, EntriesWrittenTogetherAreAllStoredOrNoneAre) {
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    store->SetString("Vehicles/A", "2");
    // The first entry overwrites an existing key and the second is new. The trigger below refuses
    // only the second, so a store that writes them one by one without a transaction would leave
    // Vehicles/A at "1" instead of "2".
    const std::vector<PreferenceStore::Entry> change = {{"Vehicles/A", "1"}, {"Vehicles/B", "2"}};
    // The second write of the pair is refused, as a failing disk or a kill between the two would lose it.
    RawDatabase(m_file).Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'Vehicles/B' "
                             "BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
    EXPECT_THROW(store->SetStrings(change), std::runtime_error);
    EXPECT_EQ(store->GetString("Vehicles/A", ""), "2");
    // The line above asks the store and this one asks the file, so the two cannot disagree
    // unnoticed.
    EXPECT_EQ(RawDatabase(m_file).Text("SELECT value FROM preferences WHERE key = 'Vehicles/A'"), "2");

    // The same change must now go through, which shows that the trigger caused the refusal and
    // that a failed batch leaves the store usable.
    RawDatabase(m_file).Exec("DROP TRIGGER refuse");
    store->SetStrings(change);
    store.reset();
    auto reopened = Open();
    ASSERT_NE(reopened, nullptr) << m_report;
    EXPECT_EQ(reopened->GetString("Vehicles/A", ""), "1");
    EXPECT_EQ(reopened->GetString("Vehicles/B", ""), "2");
}

TEST_F(SqlitePreferenceStoreTest, AValueSetAsideLeavesTheStoreAndIsKeptInTheFile) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr) << m_report;
        store->SetString("Coin", "abc");
        store->SetString("Gem", "3");
        // The entry has to vanish from the ordinary keys at once, yet its value and reason must
        // survive the close, as the reopened store is the one asked for them.
        store->SetAside("Coin", "not a whole number");
        EXPECT_FALSE(store->HasKey("Coin"));
    }
    auto reopened = Open();
    ASSERT_NE(reopened, nullptr) << m_report;
    EXPECT_FALSE(reopened->HasKey("Coin"));
    EXPECT_EQ(reopened->GetString("Gem", ""), "3");
    const auto aside = reopened->SetAsideEntries();
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].Key, "Coin");
    EXPECT_EQ(aside[0].Value, "abc");
    EXPECT_EQ(aside[0].Reason, "not a whole number");
}

TEST_F(SqlitePreferenceStoreTest, CellsThatAreNotTextAreSetAsideAloneAndTheRestOfTheSaveStays) {
    {
        RawDatabase database(m_file);
        // The layout is the accepted one; only cells are bad. Text affinity does not convert a
        // blob, so x'00ff' stays a blob, and sqlite allows NULL in a primary key that is not an
        // INTEGER one. Two of the three rows are therefore not text, which is the 2 expected
        // below.
        database.Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "INSERT INTO preferences VALUES('k', x'00ff'), (NULL, 'v'), ('fine', 'v')");
    }
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    EXPECT_EQ(store->GetString("fine", ""), "v");
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_EQ(store->SetAsideEntries().size(), 2u);
    EXPECT_NE(m_report.find("held 2 entries that were not text; they were set aside"), std::string::npos)
        << m_report;
    EXPECT_FALSE(fs::exists(WithSuffix(m_file, ".corrupt"))) << "the file stays where it is";
    // Searches for part of the name, so a moved journal file would be noticed as well as a moved
    // database.
    for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

// Sqlite accepts a zero-length file as a new database without any error, so the report is the only
// sign that something was there before.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsReportedAndANewSaveStartsInIt) {
    WriteBytes(m_file, "");
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    EXPECT_EQ(m_report, "preferences: " + m_file.string() + " was empty (0 bytes); a new save starts in it");
    store->SetString("Coin", "1");
    EXPECT_EQ(RawDatabase(m_file).Text("SELECT value FROM preferences"), "1");
}

// One way to spoil the file, paired with the finding expected in the report.
struct DamageCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::function<void(const fs::path&)> Damage;
    // How the report describes the file; sqlite's own words for a damaged page are not matched.
    const char* FindingStart;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.Name;
}

// The connection closes before this returns, so the store later opens a finished file that nothing
// else holds.
void CreateWith(const fs::path& file, const std::string& sql) {
    RawDatabase(file).Exec(sql);
}

// Gives a database that opens normally but has one ruined page, so the fault is found by checking
// the contents and not by reading the header.
void DamageASecondPage(const fs::path& file) {
    {
        RawDatabase database(file);
        database.Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        // Precision on %c repeats the character, so each value is 100 letters long. 300 rows hold
        // at least 30,000 bytes, well over the 12,288 required below.
        database.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                      "INSERT INTO preferences SELECT 'key' || i, printf('%.100c', 'v') FROM n");
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // With pages of 4096 bytes this is exactly the second one. The first page, with the header and
    // schema, stays valid, and the equal length keeps later pages where they were.
    bytes.replace(4096, 4096, Garbage(4096, 7));
    WriteBytes(file, bytes);
}

// A valid database whose layout is foreign, in WAL mode with its content still only in the -wal file.
void ForeignTableInJournal(const fs::path& file) {
    RawDatabase database(file);
    // Must come before the table is created, or its pages would go to the main file and not to the
    // log.
    database.Exec("PRAGMA journal_mode=WAL");
    database.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ace', 9000)");
    // Has to be set before the destructor closes the connection. Otherwise the last close would
    // copy the log into the database and delete it.
    database.KeepWalOnClose();
}

// Three kinds of damage: bytes that are no database, a database with a ruined page, and sound
// databases with another layout. For a wrong preferences table the expected finding quotes the
// CREATE statement, so the SQL in a case and its finding must match character for character.
const DamageCase DamageCases[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(8192, 1)); },
     "is not a readable database (file is not a database)"},
    {"GarbageWithJournalFiles",
     [](const fs::path& file) {
         WriteBytes(file, Garbage(4096, 2));
         // Companion files that are garbage as well must still travel with the database; the test
         // compares the log's bytes after the move.
         WriteBytes(WithSuffix(file, "-wal"), Garbage(1000, 3));
         WriteBytes(WithSuffix(file, "-shm"), Garbage(512, 4));
     },
     "is not a readable database (file is not a database)"},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "volume=7\nmusic=on\n"); },
     "is not a readable database (file is not a database)"},
    {"DamagedPage", DamageASecondPage, "failed its integrity check ("},
    {"ForeignTable", [](const fs::path& file) { CreateWith(file, "CREATE TABLE scores(x)"); },
     "has the wrong layout (an unexpected table named \"scores\")"},
    {"ForeignTableInJournal", ForeignTableInJournal,
     "has the wrong layout (an unexpected table named \"scores\")"},
    {"ViewInsteadOfTable",
     [](const fs::path& file) {
         // Offers the right name and columns, so a plain SELECT would work; the kind of object is
         // what gives it away.
         CreateWith(file, "CREATE VIEW preferences AS SELECT 'k' AS key, 'v' AS value");
     },
     "has the wrong layout (an unexpected view named \"preferences\")"},
    {"MissingValueColumn",
     [](const fs::path& file) {
         CreateWith(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, data TEXT)");
     },
     "has the wrong layout (CREATE TABLE preferences(key TEXT PRIMARY KEY, data TEXT))"},
    {"ValueMayBeNull",
     [](const fs::path& file) {
         // Differs from the accepted layout only in the missing NOT NULL.
         CreateWith(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT)");
     },
     "has the wrong layout (CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT))"},
    {"KeyNotUnique",
     [](const fs::path& file) {
         // Without the primary key, one key could have several rows.
         CreateWith(file, "CREATE TABLE preferences(key TEXT, value TEXT NOT NULL)");
     },
     "has the wrong layout (CREATE TABLE preferences(key TEXT, value TEXT NOT NULL))"},
    {"ExtraColumn",
     [](const fs::path& file) {
         CreateWith(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL, extra)");
     },
     "has the wrong layout (CREATE TABLE preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL, extra))"},
};

// Adds the parameter to the ordinary fixture, so Open() and MovedAside() work here unchanged.
class DamagedPreferenceFile : public SqlitePreferenceStoreTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPreferenceFile, IsReportedMovedAsideIntactAndReplacedByAFreshStore) {
    GetParam().Damage(m_file);
    // Taken before the store opens, since opening can alter or remove these files. Only those that
    // exist are recorded, so a case without a log is not asked for one later.
    std::vector<std::pair<const char*, std::string>> before;
    for (const char* suffix : FileSuffixes) {
        if (fs::exists(WithSuffix(m_file, suffix))) {
            before.emplace_back(suffix, ReadBytes(WithSuffix(m_file, suffix)));
        }
    }

    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    const fs::path aside = MovedAside();
    // Only the two ends of the report are fixed. Whatever sqlite says in between may vary, as long
    // as it stays on one line.
    const std::string opening = "preferences: " + m_file.string() + " " + GetParam().FindingStart;
    const std::string ending = "; moved aside to " + aside.string() + " and started fresh";
    EXPECT_TRUE(m_report.starts_with(opening)) << m_report;
    EXPECT_EQ(m_report.find('\n'), std::string::npos) << "reports are one line: " << m_report;
    EXPECT_TRUE(m_report.ends_with(ending)) << m_report;
    for (const auto& [suffix, bytes] : before) {
        ASSERT_TRUE(fs::exists(WithSuffix(aside, suffix))) << "suffix " << suffix;
        // The shared-memory index is rebuilt by any reader, so only its presence counts.
        if (std::string_view(suffix) != "-shm") {
            EXPECT_EQ(ReadBytes(WithSuffix(aside, suffix)), bytes) << "suffix " << suffix;
        }
    }

    // "k" is the row offered by the view and "key1" comes from the damaged table; neither may leak
    // into the new store.
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetString("after", "fresh");
    store.reset();
    auto reopened = Open();
    ASSERT_NE(reopened, nullptr) << m_report;
    EXPECT_EQ(m_report, "");
    EXPECT_EQ(reopened->GetString("after", ""), "fresh");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferenceFile, ::testing::ValuesIn(DamageCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST_F(SqlitePreferenceStoreTest, MovedAsideDatabaseKeepsItsJournalledContent) {
    ForeignTableInJournal(m_file);
    // Guards the setup: without a log on disk the test would pass without proving anything.
    ASSERT_TRUE(fs::exists(WithSuffix(m_file, "-wal")));
    auto store = Open();
    ASSERT_NE(store, nullptr) << m_report;
    store.reset();

    const fs::path aside = MovedAside();
    ASSERT_FALSE(aside.empty());
    // Sqlite looks for the log under the database's own name plus "-wal". The row exists only
    // there, so this query works only if the log was moved and renamed together with the database.
    EXPECT_EQ(RawDatabase(aside).Text("SELECT points FROM scores WHERE name = 'ace'"), "9000");
}

TEST_F(SqlitePreferenceStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    const std::string first = Garbage(4096, 11);
    const std::string second = Garbage(4096, 12);
    WriteBytes(m_file, first);
    // The returned store is a temporary and is closed when the statement ends, so the next write
    // does not hit an open database.
    ASSERT_NE(Open(), nullptr) << m_report;
    WriteBytes(m_file, second);
    ASSERT_NE(Open(), nullptr) << m_report;

    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
        // Looser than MovedAside(), so a copy is counted whatever its name ends in.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            copies.push_back(ReadBytes(entry.path()));
        }
    }
    ASSERT_EQ(copies.size(), 2u);
    // Directory iteration has no fixed order, so either copy may come first.
    EXPECT_TRUE((copies[0] == first && copies[1] == second) || (copies[0] == second && copies[1] == first));
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileThatCannotBeMovedIsLeftInPlace) {
    // No folder accepts a name this long plus the ".corrupt-..." suffix, whoever runs the test.
    m_file = m_folder.Path() / (std::string(240, 'p') + ".db");
    const std::string bytes = Garbage(4096, 5);
    WriteBytes(m_file, bytes);

    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(m_report.starts_with("preferences: " + m_file.string() +
                                     " is not a readable database (file is not a database); it could not be "
                                     "moved aside to "))
        << m_report;
    EXPECT_TRUE(m_report.ends_with("(File name too long), so it was left untouched")) << m_report;
    EXPECT_EQ(ReadBytes(m_file), bytes);
}

TEST_F(SqlitePreferenceStoreTest, UnopenablePathIsReportedAndLeftAlone) {
    struct Case {
        const char* Name;
        fs::path File;
    };
    // Only this folder is made. The parent in the first case stays absent, and the last check
    // confirms that the store did not create it.
    fs::create_directories(m_folder.Path() / "a folder");
    const Case cases[] = {
        {"missing parent folder", m_folder.Path() / "missing" / "prefs.db"},
        {"a folder at the path", m_folder.Path() / "a folder"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(SqlitePreferenceStore::Open(c.File, &report), nullptr) << c.Name;
        EXPECT_EQ(report, "preferences: " + c.File.string() +
                              " could not be opened (unable to open database file); left untouched")
            << c.Name;
    }
    EXPECT_TRUE(fs::is_directory(m_folder.Path() / "a folder"));
    EXPECT_FALSE(fs::exists(m_folder.Path() / "missing"));
}

TEST_F(SqlitePreferenceStoreTest, ReportIsOptional) {
    // The file is damaged on purpose: this gives the store something to report, so the null
    // pointer is really put to the test.
    WriteBytes(m_file, Garbage(4096, 9));
    auto store = SqlitePreferenceStore::Open(m_file, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k", ""), "v");
}

} // namespace
} // namespace engine
