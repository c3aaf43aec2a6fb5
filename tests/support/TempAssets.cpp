/*
 * Swaps the global asset root for a fresh folder while the object lives and then puts the former
 * root back, so nested instances must end in reverse order.
 */
#include "support/TempAssets.h"

#include "engine/assets/AssetRoot.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

TempAssets::TempAssets() : m_previousRoot(engine::AssetRoot::Get()) {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side; the counter separates
    // instances within one.
    m_root = std::filesystem::temp_directory_path() /
             ("heatrun-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A run that died earlier with the same process id may have left its files behind.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    engine::AssetRoot::Set(m_root);
}

TempAssets::~TempAssets() {
    engine::AssetRoot::Set(m_previousRoot);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void TempAssets::Write(std::string_view resourcePath, std::string_view json) const {
    std::filesystem::path file = m_root / (std::string(resourcePath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}
