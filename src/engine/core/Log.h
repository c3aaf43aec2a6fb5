#pragma once

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are for developers: they reach the log file and capture sinks, never the console.
enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The game's one log: every line goes to every installed sink (console by default).
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args> static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Console output can be silenced (tests keep their output readable); capture sinks still see all.
    static void SetConsoleEnabled(bool enabled);
    // Adds a file sink; throws std::runtime_error naming the file when it cannot be opened.
    static void OpenFile(const std::string& path);
    static void CloseFile();
};

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// Records every line written while it exists; tests read what the game said.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
};

} // namespace engine
