#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A loaded JSON asset: immutable once loaded, shared by everything that uses it.
class Asset {
public:
    Asset(std::string resourcePath, std::filesystem::path file,
          std::unique_ptr<const nlohmann::json> document);
    ~Asset();

    const std::string& Path() const { return m_path; }
    const std::filesystem::path& File() const { return m_file; }
    const nlohmann::json& Json() const { return *m_document; }

private:
    std::string m_path;
    std::filesystem::path m_file;
    std::unique_ptr<const nlohmann::json> m_document;
};

using AssetPtr = std::shared_ptr<const Asset>;

} // namespace engine
