#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A throwaway assets folder for one test: files written into it are what resource paths find.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes <root>/<resourcePath>.json.
    void Write(std::string_view resourcePath, std::string_view json) const;
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousRoot;
};
