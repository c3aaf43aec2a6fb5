/*
 * Reads JSON assets on a worker thread and delivers them on the main thread in the order they were
 * requested. LoadAsync records a request and queues a job, Work fills in the outcome, and Deliver
 * waits for requests from earlier frames, caches the successes and runs the callbacks. The request
 * list owns the requests while the worker holds raw pointers, so a request must outlive its job.
 * LoadNow shares the cache but reads on the calling thread.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

Asset::Asset(std::string resourcePath, std::filesystem::path file,
             std::unique_ptr<const nlohmann::json> document)
    : m_path(std::move(resourcePath)), m_file(std::move(file)), m_document(std::move(document)) {}

// Defined here because the header only forward-declares the JSON type, and destroying the document
// needs the complete type.
Asset::~Asset() = default;

AssetDatabase::AssetDatabase(World& world) : m_world(world) {
    world.AddFrameHandler(FramePhase::AssetCompletions, {this, &AssetDatabase::Deliver});
    // Started in the constructor body, once the mutex, queue and condition variables it uses
    // exist.
    m_worker = std::thread([this] { Work(); });
}

AssetDatabase::~AssetDatabase() {
    m_world.RemoveFrameHandler(FramePhase::AssetCompletions, {this, &AssetDatabase::Deliver});
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep. The join must finish before the members it
        // uses are destroyed.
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
    std::error_code status;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*file, status)) {
        in.open(*file, std::ios::binary);
    }
    if (status) {
        error = file->string() + ": cannot be read (" + status.message() + ")";
        return nullptr;
    }
    if (!in) {
        error = file->string() + ": no such asset (\"" + std::string(resourcePath) + "\")";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::unique_ptr<nlohmann::json> document = ParseJsonDocument(text.str(), file->string(), error);
    if (!document) {
        return nullptr;
    }
    return std::make_shared<const Asset>(std::string(resourcePath), *file,
                                         std::unique_ptr<const nlohmann::json>(std::move(document)));
}

void AssetDatabase::LoadAsync(std::string_view resourcePath, Callback done) {
    auto request = std::make_unique<Request>();
    request->Path = std::string(resourcePath);
    request->Done = std::move(done);
    request->Frame = m_world.GetClock().FrameCount;
    // A cached asset still goes through the request list, already marked finished, so its callback
    // comes in a later frame and in order, just like a fresh read.
    if (auto cached = m_cache.find(resourcePath); cached != m_cache.end()) {
        request->Result = cached->second;
        request->Finished = true;
        m_requests.push_back(std::move(request));
        return;
    }
    // Taken before the move empties the pointer; the request itself stays at this address when the
    // vector grows.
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
    // Failures are not cached, so a later call tries the file again.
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
            // Stopping is tested before the queue, so jobs still waiting at shutdown are dropped
            // unread.
            if (m_stopping) {
                return;
            }
            job = m_jobs.front();
            m_jobs.pop_front();
        }
        // The read runs without the lock, so the main thread can queue more jobs meanwhile.
        std::string error;
        AssetPtr result;
        // Nothing may leave this thread: a failure becomes the load's error, delivered as usual.
        try {
            result = ReadFile(job->Path, error);
        } catch (const std::exception& e) {
            error = "\"" + job->Path + "\": could not be read: " + e.what();
        } catch (...) {
            error = "\"" + job->Path + "\": could not be read";
        }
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
        // A request from frame 10 is due in frame 11 at the earliest. Due requests are moved out
        // first because a callback may call LoadAsync, which appends to the list being walked
        // here.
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
            // If two requests for one path were both read, the first result stays cached, while
            // each callback receives its own.
            m_cache.emplace(request->Path, request->Result);
        }
        World::Guard("loading \"" + request->Path + "\"",
                     [&] { request->Done(request->Result, request->Error); });
    }
}

} // namespace engine
