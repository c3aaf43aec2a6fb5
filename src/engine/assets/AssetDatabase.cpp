#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetRoot.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

Asset::Asset(std::string resourcePath, std::filesystem::path file,
             std::unique_ptr<const nlohmann::json> document)
    : m_path(std::move(resourcePath)), m_file(std::move(file)), m_document(std::move(document)) {}

Asset::~Asset() = default;

AssetDatabase::AssetDatabase(World& world) : m_world(world) {
    world.AddFrameHandler(FramePhase::AssetCompletions, {this, &AssetDatabase::Deliver});
    m_worker = std::thread([this] { Work(); });
}

AssetDatabase::~AssetDatabase() {
    m_world.RemoveFrameHandler(FramePhase::AssetCompletions, {this, &AssetDatabase::Deliver});
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

AssetPtr AssetDatabase::ReadFile(std::string_view resourcePath, std::string& error) {
    std::optional<std::filesystem::path> file = AssetRoot::FileFor(resourcePath);
    if (!file) {
        error = "\"" + std::string(resourcePath) + "\" is not a resource path inside the assets folder";
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        error = file->string() + ": no such asset (\"" + std::string(resourcePath) + "\")";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto document = std::make_unique<const nlohmann::json>(nlohmann::json::parse(text.str()));
        return std::make_shared<const Asset>(std::string(resourcePath), *file, std::move(document));
    } catch (const nlohmann::json::parse_error& e) {
        error = file->string() + ": not valid JSON: " + e.what();
        return nullptr;
    }
}

void AssetDatabase::LoadAsync(std::string_view resourcePath, Callback done) {
    auto request = std::make_unique<Request>();
    request->Path = std::string(resourcePath);
    request->Done = std::move(done);
    request->Frame = m_world.GetClock().FrameCount;
    if (auto cached = m_cache.find(resourcePath); cached != m_cache.end()) {
        request->Result = cached->second;
        request->Finished = true;
        m_requests.push_back(std::move(request));
        return;
    }
    Request* job = request.get();
    m_requests.push_back(std::move(request));
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }
    m_wake.notify_one();
}

AssetPtr AssetDatabase::LoadNow(std::string_view resourcePath, std::string& error) {
    if (auto cached = m_cache.find(resourcePath); cached != m_cache.end()) {
        return cached->second;
    }
    AssetPtr asset = ReadFile(resourcePath, error);
    if (asset) {
        m_cache.emplace(std::string(resourcePath), asset);
    }
    return asset;
}

void AssetDatabase::Work() {
    for (;;) {
        Request* job = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = m_jobs.front();
            m_jobs.pop_front();
        }
        std::string error;
        AssetPtr result = ReadFile(job->Path, error);
        {
            std::lock_guard lock(m_mutex);
            job->Result = std::move(result);
            job->Error = std::move(error);
            job->Finished = true;
        }
        m_finished.notify_all();
    }
}

void AssetDatabase::Deliver() {
    const std::int64_t frame = m_world.GetClock().FrameCount;
    std::vector<std::unique_ptr<Request>> due;
    for (auto& request : m_requests) {
        if (request->Frame < frame) {
            due.push_back(std::move(request));
        }
    }
    std::erase(m_requests, nullptr);
    for (auto& request : due) {
        {
            std::unique_lock lock(m_mutex);
            m_finished.wait(lock, [&] { return request->Finished; });
        }
        if (request->Result) {
            m_cache.emplace(request->Path, request->Result);
        }
        World::Guard("loading \"" + request->Path + "\"",
                     [&] { request->Done(request->Result, request->Error); });
    }
}

} // namespace engine
