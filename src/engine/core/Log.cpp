/*
 * Sends each line to the console, an optional file and the registered sinks, in that order, all
 * held in one state object created on first use. LogCapture registers itself as a sink for its
 * lifetime and stores the lines its queries search. Sinks are kept as plain pointers, so one must
 * be removed before it is destroyed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

struct LogState {
    std::shared_ptr<spdlog::logger> Console;
    std::shared_ptr<spdlog::logger> File;
    bool ConsoleEnabled = true;
    std::vector<LogSink*> Sinks;

    LogState() {
        // stderr keeps stdout free for the one JSON line a headless run prints.
        Console = std::make_shared<spdlog::logger>("heatrun",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        Console->set_pattern("[%l] %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.ConsoleEnabled && level != LogLevel::Debug) {
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        state.Console->log(ToSpd(level), "{}", text);
    }
    if (state.File) {
        state.File->log(ToSpd(level), "{}", text);
        // Flushed per line, so the line is handed to the file before the sinks run and is not lost
        // in a buffer if the program dies.
        state.File->flush();
    }
    for (LogSink* sink : state.Sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(LogSink* sink) {
    State().Sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().Sinks;
    // Drops every entry equal to the pointer, so a sink added twice goes at once; an unknown one
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    State().ConsoleEnabled = enabled;
}

void Log::OpenFile(const std::string& path) {
    try {
        // False means append: an existing file keeps its earlier lines. If opening throws, the
        // previous file logger stays in place.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        State().File = std::make_shared<spdlog::logger>("heatrun-file", sink);
        State().File->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // A new spdlog logger starts at info level, which would drop Debug lines.
        State().File->set_level(spdlog::level::debug);
    } catch (const spdlog::spdlog_ex& e) {
        throw std::runtime_error("cannot open log file " + path + ": " + e.what());
    }
}

void Log::CloseFile() {
    State().File.reset();
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    // Copies the text, since the view need not outlive the call.
    m_lines.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : m_lines) {
        if (line.Level == level) {
            texts.push_back(line.Text);
        }
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    // The whole line must match, whereas ContainsError accepts a fragment.
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.Text == text; });
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.Level == LogLevel::Error && l.Text.find(fragment) != std::string::npos;
    });
}

} // namespace engine
