/*
 * Creates the folder, then tries numbered names until one opens as a new file, and writes the
 * bytes there. Failures to write end in a std::runtime_error holding a path and a reason. The
 * exclusive open both tests and claims a name, so no separate existence check can go stale before
 * the write.
 */
#include "engine/platform/NewFile.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kMostTries = 1000;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void Fail(const fs::path& path, std::string_view reason) {
    throw std::runtime_error(fmt::format("\"{}\" could not be written ({})", path.string(), reason));
}

void MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error(
            fmt::format("folder \"{}\" could not be created ({})", folder.string(),
                        error ? error.message() : "something else of that name is there"));
    }
}

// "x" makes the open fail when the file exists, so two writers can never both take one name.
File OpenNew(const fs::path& path) {
    return File(std::fopen(path.c_str(), "wbx"), &std::fclose);
}

void WriteAll(File file, const fs::path& path, std::span<const std::uint8_t> bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const int writeError = errno;
    // Closing flushes what stdio still buffers, so a full disk may show up only here. release()
    // gives up ownership first; otherwise the deleter would close the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        std::error_code ignored;
        fs::remove(path, ignored);
        Fail(path, std::generic_category().message(error));
    }
}

} // namespace

fs::path WriteNewFile(const fs::path& folder, std::string_view stem, std::string_view extension,
                      std::span<const std::uint8_t> bytes) {
    MakeFolder(folder);
    for (int attempt = 1; attempt <= kMostTries; ++attempt) {
        // With stem "map" and extension ".png" the names tried are map.png, map_2.png and so on up
        // to map_1000.png.
        const std::string suffix = attempt == 1 ? std::string() : fmt::format("_{}", attempt);
        fs::path path = folder / fmt::format("{}{}{}", stem, suffix, extension);
        errno = 0;
        File file = OpenNew(path);
        if (file) {
            WriteAll(std::move(file), path, bytes);
            return path;
        }
        // Only a taken name is worth another number; an error such as a denied folder is reported
        // at once.
        if (errno != EEXIST) {
            Fail(path, std::generic_category().message(errno));
        }
    }
    Fail(folder / fmt::format("{}{}", stem, extension), "every numbered name is taken");
}

} // namespace engine
