/*
 * Checks web addresses and turns local paths into file URLs, then passes both through one launch
 * step that logs the outcome. Web text must pass IsWebAddress first, while a file must be absolute
 * and is percent-encoded by FileUrl. The installed AddressOpener does the actual opening, and
 * without one each request returns false.
 */
#include "engine/platform/AddressOpener.h"

#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII only: a space, a control character or a byte above 127 is never part of an address
// the game means to open.
bool IsPlainAddressText(std::string_view address) {
    // Works whether char is signed or not: a byte above 127 is either negative and fails the first
    // test, or too large and fails the second.
    return std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 127; });
}

bool Launch(const std::string& url) {
    AddressOpener* opener = AddressOpener::Current();
    if (opener == nullptr) {
        Log::Warning("Open address: {} not opened: there is no desktop to open it", url);
        return false;
    }
    std::string reason;
    if (!opener->Launch(url, reason)) {
        Log::Warning("Open address: {} not opened: {}", url, reason);
        return false;
    }
    Log::Info("Open address: {}", url);
    return true;
}

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

bool IsWebAddress(std::string_view address) {
    if (!IsPlainAddressText(address)) {
        return false;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(address, scheme)) {
            const std::string_view rest = address.substr(scheme.size());
            const size_t hostEnd = rest.find_first_of("/?#");
            return hostEnd != 0 && !rest.empty();
        }
    }
    return false;
}

bool OpenWebAddress(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Open address: refused \"{}\": only http and https addresses are opened",
                     address.substr(0, 200));
        return false;
    }
    return Launch(std::string(address));
}

bool OpenLocalFile(const std::filesystem::path& file) {
    if (!file.is_absolute()) {
        Log::Warning("Open address: refused \"{}\": not an absolute path", file.string());
        return false;
    }
    return Launch(FileUrl(file));
}

std::string FileUrl(const std::filesystem::path& absolute) {
    std::string url = "file://";
    for (char c : absolute.lexically_normal().string()) {
        const auto byte = static_cast<unsigned char>(c);
        url += IsUnreserved(byte) ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return url;
}

} // namespace engine
