/*
 * Changes environment variables for the length of a scope. Each change first records the
 * variable's earlier state, and the destructor replays those records.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::audio_test {

// Sets or clears environment variables and puts them back as they were when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first, so a variable changed twice ends at its oldest value: from A, setting B
        // then C saves A and B, and undoing writes B, then A.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        }
    }

    void Set(const std::string& name, const std::string& value) {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Keeps a value someone already chose.
    void Default(const std::string& name, const std::string& value) {
        if (!std::getenv(name.c_str())) {
            Set(name, value);
        }
    }
    void Clear(const std::string& name) {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        // Null means the variable was absent, which is kept apart from empty so that restoring
        // unsets it.
        const char* value = std::getenv(name.c_str());
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace engine::audio_test
