#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Hands an address to the desktop's default handler: a browser for a web page, a viewer or file manager
// for a file or folder. The program installs the desktop's own opener at boot; until then (and in tests,
// which install a recording one) nothing is ever launched.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // True when the desktop took the address; otherwise `reason` says why not.
    virtual bool Launch(const std::string& url, std::string& reason) = 0;

    // Null until one is installed. Does not take ownership; pass nullptr before it is destroyed.
    static AddressOpener* Current() { return s_current; }
    static void SetCurrent(AddressOpener* opener) { s_current = opener; }

private:
    static inline AddressOpener* s_current = nullptr;
};

// A web address the game may open for the player: http or https with a host, nothing else (a link in a
// menu must never run a script, mail a stranger or open a local file).
bool IsWebAddress(std::string_view address);

// Opens a web address; anything else is refused with a warning. Every attempt is logged. True when the
// desktop took it.
bool OpenWebAddress(std::string_view address);

// Opens one of the game's own files or folders (an absolute path) as a file:// address. Logged like
// OpenWebAddress. True when the desktop took it.
bool OpenLocalFile(const std::filesystem::path& file);

// The file:// address of an absolute path, with every byte outside the unreserved set and '/'
// percent-encoded, so a space or a '#' in a folder name cannot change what is opened.
std::string FileUrl(const std::filesystem::path& absolute);

} // namespace engine
