/*
 * Stores preferences in an SQLite file and mirrors them in a memory store that answers the value
 * reads. Open calls Load, which opens the file, checks it, sets it up, moves unreadable cells
 * away, fills the mirror and prepares the statements used later. Helpers report trouble during
 * this by throwing OpenProblem, and Open turns that into a fresh start or a null result.
 * Afterwards each change goes to the database first and reaches the mirror only once that
 * succeeded, so a failed write leaves both as they were.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Lets another copy of the game finish its write instead of failing ours at once.
constexpr int BusyTimeoutMilliseconds = 1000;

// The journal files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> SideFileSuffixes = {"-wal", "-shm", "-journal"};

// Why a file could not be opened. Damaged files are moved aside; anything else (no access, locked) is
// left alone because its content may be fine.
struct OpenProblem {
    bool Damaged;
    // Worded to follow the file name in a sentence, such as "is not a readable database (...)",
    // because Open puts it straight after the path.
    std::string What;
};

struct DatabaseCloser {
    // The v2 close accepts a connection that still has unfinished statements and frees it when the
    // last of them is finalized.
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The low byte of an SQLite result is its primary code, so extended codes count as well: 779 (a
// corrupt index) & 0xff is 11, SQLITE_CORRUPT. The message is copied into the result, so it
// outlives the connection.
OpenProblem ProblemFrom(sqlite3* database, int code) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    const char* reason = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    const char* finding = damaged ? "is not a readable database" : "could not be opened";
    return {damaged, fmt::format("{} ({})", finding, reason)};
}

void Exec(sqlite3* database, const char* sql) {
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        throw ProblemFrom(database, code);
    }
}

StatementHandle Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Take ownership before looking at the code, so that the statement is finalized on each way
    // out.
    StatementHandle handle(statement);
    if (code != SQLITE_OK) {
        throw ProblemFrom(database, code);
    }
    return handle;
}

// Steps a read; true while there is a row.
bool NextRow(sqlite3* database, sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        throw ProblemFrom(database, code);
    }
    return code == SQLITE_ROW;
}

// The view points into SQLite's own memory and lasts only until the statement is stepped, reset or
// finalized; copy it to keep it. The length comes from SQLite, so text with embedded zero bytes
// stays whole. SQL NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(size));
}

// Returns the first column of the first row, or an empty string without a row. The text is copied
// before the statement is finalized on return.
std::string QueryText(sqlite3* database, const char* sql) {
    StatementHandle statement = Prepare(database, sql);
    return NextRow(database, statement.get()) ? std::string(ColumnText(statement.get(), 0)) : std::string();
}

DatabaseHandle OpenFile(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails. Owning it first gets it
    // closed, and its error message can still be read.
    DatabaseHandle database(raw);
    if (code != SQLITE_OK) {
        throw ProblemFrom(database.get(), code);
    }
    // SQLite falls back to read-only access when it may not write and still reports success, so
    // this has to be asked separately. Otherwise the trouble would surface only at a later write.
    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        throw OpenProblem{false, "could not be opened for writing (the file is read-only)"};
    }
    sqlite3_busy_timeout(database.get(), BusyTimeoutMilliseconds);
    // A file that fails its checks must be moved aside exactly as found, so closing it may not checkpoint.
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return database;
}

// Asks for one finding at most. A file that is no database at all does not get as far as a
// verdict: the query itself fails, and ProblemFrom marks it as damaged.
void CheckIntegrity(sqlite3* database) {
    std::string verdict = QueryText(database, "PRAGMA integrity_check(1)");
    if (verdict == "ok") {
        return;
    }
    // Reports are one line: drop the "*** in database main ***" heading and join what is left.
    if (verdict.starts_with("***") && verdict.find('\n') != std::string::npos) {
        // For example, "*** in database main ***" followed by a second line "row 3 missing from
        // index" becomes just "row 3 missing from index".
        verdict.erase(0, verdict.find('\n') + 1);
    }
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw OpenProblem{true, fmt::format("failed its integrity check ({})", verdict)};
}

// Reads one row of PRAGMA table_info: (cid, name, type, notnull, dflt_value, pk).
bool IsTextColumn(sqlite3_stmt* info, std::string_view name, bool needsNotNull, int primaryKey) {
    const std::string_view type = ColumnText(info, 2);
    return ColumnText(info, 1) == name && type.size() == 4 && sqlite3_strnicmp(type.data(), "TEXT", 4) == 0 &&
           (!needsNotNull || sqlite3_column_int(info, 3) == 1) && sqlite3_column_int(info, 5) == primaryKey;
}

// The file must hold nothing but the preferences table (key TEXT PRIMARY KEY, value TEXT NOT NULL) with
// text in every cell; an empty file is fine and gets the table created.
void CheckLayout(sqlite3* database) {
    // The index in the list is the one SQLite creates by itself for a TEXT primary key, so it is
    // part of the expected layout.
    StatementHandle strangers =
        Prepare(database, "SELECT type, name FROM sqlite_schema WHERE NOT "
                          "((type = 'table' AND name IN ('preferences', 'set_aside')) OR "
                          "(type = 'index' AND name = 'sqlite_autoindex_preferences_1'))");
    if (NextRow(database, strangers.get())) {
        throw OpenProblem{true, fmt::format("has the wrong layout (an unexpected {} named \"{}\")",
                                            ColumnText(strangers.get(), 0), ColumnText(strangers.get(), 1))};
    }
    const std::string definition =
        QueryText(database, "SELECT sql FROM sqlite_schema WHERE name = 'preferences'");
    if (definition.empty()) {
        return;
    }
    StatementHandle info = Prepare(database, "PRAGMA table_info(preferences)");
    // Each NextRow moves on by one column description, so the order of these conditions is the
    // order of the columns. The key is not required to be NOT NULL, since the table is created
    // without that; a NULL key is caught later by SetAsideStrays.
    const bool keyFits = NextRow(database, info.get()) && IsTextColumn(info.get(), "key", false, 1);
    const bool valueFits =
        keyFits && NextRow(database, info.get()) && IsTextColumn(info.get(), "value", true, 0);
    // A further row means a third column, which is also a wrong layout.
    if (!valueFits || NextRow(database, info.get())) {
        throw OpenProblem{true, fmt::format("has the wrong layout ({})", definition)};
    }
}

// A cell that is not text (a number or bytes written by something else) cannot be read as a value;
// only that entry moves to the set-aside table, the rest of the save stays. Returns how many moved.
int SetAsideStrays(sqlite3* database) {
    constexpr const char* kStray = "typeof(key) <> 'text' OR typeof(value) <> 'text'";
    if (QueryText(database, fmt::format("SELECT count(*) FROM preferences WHERE {}", kStray).c_str()) ==
        "0") {
        return 0;
    }
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through.
    Exec(database, "BEGIN IMMEDIATE");
    try {
        Exec(database, fmt::format("INSERT INTO set_aside(key, value, reason, at) SELECT key, value, "
                                   "'stored as ' || typeof(value) || ', not text', datetime('now') "
                                   "FROM preferences WHERE {}",
                                   kStray)
                           .c_str());
        Exec(database, fmt::format("DELETE FROM preferences WHERE {}", kStray).c_str());
        // Counts the rows removed by the DELETE just above, so it has to be read before another
        // statement changes rows.
        const int moved = sqlite3_changes(database);
        Exec(database, "COMMIT");
        return moved;
    } catch (...) {
        // Goes directly to SQLite and ignores the result, so that a failed rollback cannot replace
        // the problem being rethrown.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Only called once the file has passed its checks: switching the journal rewrites the header.
void Configure(sqlite3* database) {
    if (QueryText(database, "PRAGMA journal_mode=WAL") != "wal") {
        throw OpenProblem{false, "could not be opened (the write-ahead journal is not available)"};
    }
    // In write-ahead mode FULL syncs the journal at each commit, so a committed change survives a
    // power cut; a lower setting could lose the latest ones.
    Exec(database, "PRAGMA synchronous=FULL");
    // The file has been accepted, so closing may fold the journal back into it again, undoing the
    // setting from OpenFile.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Exec(database, "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // Untyped key and value: an entry moves here exactly as it was found.
    Exec(database,
         "CREATE TABLE IF NOT EXISTS set_aside(key, value, reason TEXT NOT NULL, at TEXT NOT NULL)");
}

// Runs after the strays are gone, so both columns hold text in each row.
MemoryPreferenceStore ReadAll(sqlite3* database) {
    MemoryPreferenceStore values;
    StatementHandle rows = Prepare(database, "SELECT key, value FROM preferences");
    while (NextRow(database, rows.get())) {
        values.SetString(ColumnText(rows.get(), 0), ColumnText(rows.get(), 1));
    }
    return values;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    // strftime returns the length without the closing zero, which becomes the string's length: 8
    // digits, a hyphen and 6 digits make 15 characters, well within the buffer.
    return std::string(text.data(), std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Looks at the link itself and not its target, so a dangling symbolic link also counts as taken.
bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A name beside the file that neither it nor its journal files would overwrite.
fs::path FreeAsideName(const fs::path& file) {
    const fs::path stem = WithSuffix(file, ".corrupt-" + LocalTimestamp());
    fs::path candidate = stem;
    for (int copy = 2;; ++copy) {
        bool taken = Occupied(candidate);
        for (std::string_view suffix : SideFileSuffixes) {
            taken = taken || Occupied(WithSuffix(candidate, suffix));
        }
        if (!taken) {
            return candidate;
        }
        // The number is added to the stem and not to the previous candidate, so the endings run
        // "-2", "-3" and do not pile up as "-2-3".
        candidate = WithSuffix(stem, fmt::format("-{}", copy));
    }
}

// Renames the file and its journal files to aside; returns the error that stopped it, if any.
std::error_code MoveAside(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    // The database goes first: if it cannot be renamed, nothing has moved. The journal files must
    // follow, because SQLite would take a leftover "-wal" as belonging to the new database of the
    // same name.
    fs::rename(file, aside, error);
    for (std::string_view suffix : SideFileSuffixes) {
        if (!error && Occupied(WithSuffix(file, suffix))) {
            fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), error);
        }
    }
    return error;
}

} // namespace

// Members are destroyed in reverse order, so the statements are finalized before the database
// closes. Keep Database first.
struct SqlitePreferenceStore::Connection {
    DatabaseHandle Database;
    StatementHandle Upsert;
    StatementHandle Delete;
    StatementHandle Clear;
    StatementHandle Keep; // copies an entry into the set-aside table
    StatementHandle Begin;
    StatementHandle Commit;
    StatementHandle Rollback;
};

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, std::unique_ptr<Connection> connection,
                                             MemoryPreferenceStore cache)
    : m_file(std::move(file)), m_connection(std::move(connection)), m_cache(std::move(cache)) {}

// Defaulted here because deleting the connection needs the full Connection type, which is defined
// just above.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

// Returns null when no store can be had, with the cause in the report. The report is cleared
// first, so it stays empty when there is nothing to tell. At most one fresh start is tried.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
                                                                   std::string* report) {
    std::string unused;
    std::string& said = report != nullptr ? *report : unused;
    said.clear();
    std::error_code ignored;
    // Measured before Load, which writes to the file. SQLite takes a 0-byte file as a new, empty
    // database, so this is a notice and not a failure.
    if (fs::is_regular_file(file, ignored) && fs::file_size(file, ignored) == 0) {
        said = fmt::format("preferences: {} was empty (0 bytes); a new save starts in it", file.string());
    }
    try {
        auto store = Load(file);
        if (const int strays = store->m_strays; strays > 0) {
            said += fmt::format("{}preferences: {} held {} entries that were not text; they were set aside "
                                "(table set_aside) and read as absent",
                                said.empty() ? "" : "\n", file.string(), strays);
        }
        return store;
    } catch (const OpenProblem& problem) {
        const std::string finding = fmt::format("preferences: {} {}", file.string(), problem.What);
        if (!problem.Damaged) {
            said = finding + "; left untouched";
            return nullptr;
        }
        // By now the failed Load has released its connection, so the file is closed before it is
        // renamed.
        const fs::path aside = FreeAsideName(file);
        if (const std::error_code error = MoveAside(file, aside)) {
            said = fmt::format("{}; it could not be moved aside to {} ({}), so it was left untouched",
                               finding, aside.string(), error.message());
            return nullptr;
        }
        try {
            // The old name is free now, so this creates a new file. A second problem ends the
            // attempt and does not move anything else.
            auto fresh = Load(file);
            said = fmt::format("{}; moved aside to {} and started fresh", finding, aside.string());
            return fresh;
        } catch (const OpenProblem& second) {
            said = fmt::format("{}; moved aside to {} but a fresh store {}", finding, aside.string(),
                               second.What);
            return nullptr;
        }
    }
}

// The order matters: both checks come before Configure, which writes to the file; strays are moved
// once their table exists and before the mirror is filled; statements are prepared last because
// SQLite looks up the tables while preparing them.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Load(const fs::path& file) {
    DatabaseHandle database = OpenFile(file);
    CheckIntegrity(database.get());
    CheckLayout(database.get());
    Configure(database.get());
    const int strays = SetAsideStrays(database.get());
    MemoryPreferenceStore values = ReadAll(database.get());
    auto connection = std::make_unique<Connection>();
    connection->Upsert = Prepare(database.get(), "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    connection->Delete = Prepare(database.get(), "DELETE FROM preferences WHERE key = ?1");
    connection->Clear = Prepare(database.get(), "DELETE FROM preferences");
    // Copies the row as the table holds it, so the caller supplies just the key (?1) and the
    // reason (?2), in that order.
    connection->Keep = Prepare(database.get(), "INSERT INTO set_aside(key, value, reason, at) "
                                               "SELECT key, value, ?2, datetime('now') FROM preferences "
                                               "WHERE key = ?1");
    connection->Begin = Prepare(database.get(), "BEGIN IMMEDIATE");
    connection->Commit = Prepare(database.get(), "COMMIT");
    connection->Rollback = Prepare(database.get(), "ROLLBACK");
    // Handed over after the last Prepare, since the local handle is empty from here on.
    connection->Database = std::move(database);
    auto store = std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(file, std::move(connection), std::move(values)));
    store->m_strays = strays;
    return store;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return m_cache.GetString(key, fallback);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return m_cache.HasKey(key);
}

int SqlitePreferenceStore::GetInt(std::string_view key, int fallback) const {
    return m_cache.GetInt(key, fallback);
}

// Write throws on failure, which skips the mirror's update; swapping the two lines would let reads
// return a value that was not saved.
void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(m_connection->Upsert.get(), "save a value", {key, value});
    m_cache.SetString(key, value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // Deleting an absent key matches no row, which SQLite counts as success, so nothing is thrown.
    Write(m_connection->Delete.get(), "delete a key", {key});
    m_cache.DeleteKey(key);
}

void SqlitePreferenceStore::DeleteAll() {
    // Clears the preferences table alone; entries set aside stay.
    Write(m_connection->Clear.get(), "delete all keys", {});
    m_cache.DeleteAll();
}

// The mirror changes after the commit, so a failure partway leaves it matching the rolled-back
// table. If a key occurs twice, the later entry wins in both.
void SqlitePreferenceStore::SetStrings(std::span<const Entry> entries) {
    InTransaction("save values together", [&] {
        for (const auto& [key, value] : entries) {
            Write(m_connection->Upsert.get(), "save a value", {key, value});
        }
    });
    m_cache.SetStrings(entries);
}

void SqlitePreferenceStore::SetAside(std::string_view key, std::string_view reason) {
    if (!m_cache.HasKey(key)) {
        return;
    }
    InTransaction("set a value aside", [&] {
        // Must come before the delete, because it copies from the row that the delete removes.
        Write(m_connection->Keep.get(), "set a value aside", {key, reason});
        Write(m_connection->Delete.get(), "set a value aside", {key});
    });
    m_cache.SetAside(key, reason);
}

// Reads the table and not the mirror, since entries set aside in earlier runs or during Load are
// not in the mirror. The casts are needed because those cells may hold any type; a NULL comes out
// as an empty string. Rows come in rowid order.
std::vector<PreferenceStore::SetAsideEntry> SqlitePreferenceStore::SetAsideEntries() const {
    std::vector<SetAsideEntry> entries;
    sqlite3* database = m_connection->Database.get();
    StatementHandle rows = Prepare(
        database, "SELECT CAST(key AS TEXT), CAST(value AS TEXT), reason FROM set_aside ORDER BY rowid");
    while (NextRow(database, rows.get())) {
        entries.push_back({std::string(ColumnText(rows.get(), 0)), std::string(ColumnText(rows.get(), 1)),
                           std::string(ColumnText(rows.get(), 2))});
    }
    return entries;
}

void SqlitePreferenceStore::InTransaction(std::string_view action, const std::function<void()>& writes) {
    // Outside the try block: if the transaction cannot begin, there is nothing to roll back.
    Write(m_connection->Begin.get(), action, {});
    try {
        writes();
        Write(m_connection->Commit.get(), action, {});
    } catch (...) {
        // Stepped directly and not through Write, whose exception would hide the one being
        // rethrown. The reset makes the statement ready for the next failure.
        sqlite3_step(m_connection->Rollback.get());
        sqlite3_reset(m_connection->Rollback.get());
        throw;
    }
}

// Binds the values by position, the first to ?1 and the second to ?2, and runs the statement once.
// It expects a statement that returns no rows: success is SQLITE_DONE, and a row would count as a
// failure. After a failed bind the remaining steps are skipped and the code is kept for the
// report.
void SqlitePreferenceStore::Write(sqlite3_stmt* statement, std::string_view action,
                                  std::initializer_list<std::string_view> values) {
    int code = SQLITE_OK;
    int index = 1;
    for (std::string_view value : values) {
        // A null pointer would bind SQL NULL, so empty text points at a real empty string.
        const char* text = value.empty() ? "" : value.data();
        if (code == SQLITE_OK) {
            // SQLITE_STATIC means SQLite keeps the pointer without copying, so the caller's text
            // must stay alive until the bindings are cleared below.
            code = sqlite3_bind_text64(statement, index++, text, value.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    // Copied before the reset and clear below, since later SQLite calls may replace the message.
    const std::string reason =
        code == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_connection->Database.get());
    // Done on failure too, before the throw: the prepared statement is shared by later calls, and
    // one left unreset could not be bound again and might hold its lock.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) {
        throw std::runtime_error(
            fmt::format("preferences: could not {} in {} ({})", action, m_file.string(), reason));
    }
}

} // namespace engine
