#pragma once

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file. Every write is its own durable transaction (write-ahead journal,
// synchronous=FULL); reads come from an in-memory copy that is updated only after a write commits.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file. A file that is not a database, fails its integrity check or holds some
    // other layout is moved aside as "<name>.corrupt-<yyyyMMdd-HHmmss>" (journal files along with it) and a
    // fresh store is started. Returns nullptr when the file cannot be used and was left where it is (no
    // access, or it could not be moved aside). Any such event is described in one line in *report, which
    // is cleared otherwise; report may be nullptr.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       std::string* report);
    ~SqlitePreferenceStore() override;

    std::string GetString(std::string_view key, std::string_view fallback) const override;
    // The writes throw std::runtime_error naming the file when the database refuses them; the stored
    // and cached values are then unchanged.
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // One transaction for all the entries.
    void SetStrings(std::span<const Entry> entries) override;
    // Set-aside entries go to the table set_aside (key, value, reason, at) of the same file.
    void SetAside(std::string_view key, std::string_view reason) override;
    std::vector<SetAsideEntry> SetAsideEntries() const override;

private:
    struct Connection;

    // Throws the reason the file cannot be used as it is.
    static std::unique_ptr<SqlitePreferenceStore> Load(const std::filesystem::path& file);
    SqlitePreferenceStore(std::filesystem::path file, std::unique_ptr<Connection> connection,
                          MemoryPreferenceStore cache);
    void Write(sqlite3_stmt* statement, std::string_view action,
               std::initializer_list<std::string_view> values);
    // Runs `writes` inside one transaction, rolled back when they throw.
    void InTransaction(std::string_view action, const std::function<void()>& writes);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
    MemoryPreferenceStore m_cache;
    int m_strays = 0; // entries set aside when the file was opened
};

} // namespace engine
