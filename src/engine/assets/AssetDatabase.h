#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/World.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// Reads and parses assets on a worker thread. A load requested in one frame is delivered on the
// main thread at the start of the next frame, never inside the call; the main thread waits for
// the worker there if it has to, so runs repeat frame for frame.
class AssetDatabase : public WorldService {
public:
    using Callback = std::function<void(AssetPtr asset, const std::string& error)>;

    explicit AssetDatabase(World& world);
    ~AssetDatabase() override;

    void LoadAsync(std::string_view resourcePath, Callback done);
    // On the calling thread, for templates placed inside templates and for checking.
    AssetPtr LoadNow(std::string_view resourcePath, std::string& error);
    size_t PendingCount() const { return m_requests.size(); }

    // Reads and parses one asset file; null with `error` naming the file and problem on failure.
    static AssetPtr ReadFile(std::string_view resourcePath, std::string& error);

private:
    struct Request {
        std::string Path;
        Callback Done;
        std::int64_t Frame = 0;
        AssetPtr Result;
        std::string Error;
        bool Finished = false; // guarded by m_mutex until delivered
    };

    void Work();
    void Deliver();

    World& m_world;
    std::map<std::string, AssetPtr, std::less<>> m_cache; // main thread only
    std::vector<std::unique_ptr<Request>> m_requests;     // main thread only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<Request*> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};

// The current world's asset database.
class Assets {
public:
    static void LoadAsync(std::string_view resourcePath, AssetDatabase::Callback done) {
        World::Current().Service<AssetDatabase>().LoadAsync(resourcePath, std::move(done));
    }
    static AssetPtr LoadNow(std::string_view resourcePath, std::string& error) {
        return World::Current().Service<AssetDatabase>().LoadNow(resourcePath, error);
    }
};

} // namespace engine
