#pragma once

#include "engine/core/Enum.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

ENGINE_ENUM(ShareResult, Unknown, Shared, NotShared)

// One request to share files, answered once through OnResult with the outcome and the name of the app
// the player chose (empty when none was).
struct ShareRequest {
    std::vector<std::filesystem::path> Files; // attached by path, with no content type
    std::function<void(ShareResult, const std::string& app)> OnResult;
};

// The system's way of handing files to another app. The program installs the desktop's at boot; tests
// install one that reports what they choose.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Open(const ShareRequest& request) = 0;

    // Null until one is installed. Does not take ownership; pass nullptr before it is destroyed.
    static ShareSheet* Current() { return s_current; }
    static void SetCurrent(ShareSheet* sheet) { s_current = sheet; }

private:
    static inline ShareSheet* s_current = nullptr;
};

} // namespace engine
