#pragma once

#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// Clips made ahead of need on a thread of its own, at idle priority so it takes only time the frame
// leaves over. Whoever needs a clip first takes its job over: one not begun is made on the asking
// thread, one under way is waited for, so a clip is never made twice and the result is the same
// whichever thread made it. The thread starts with the first job.
class ClipQueue {
public:
    struct Result {
        AudioClipPtr Clip;
        std::string Error; // what went wrong when there is no clip
    };
    // Runs on either thread: it may touch nothing but what it captured.
    using Job = std::function<Result()>;

    ClipQueue() = default;
    // Drops the jobs not begun and waits for the one under way.
    ~ClipQueue();
    ClipQueue(const ClipQueue&) = delete;
    ClipQueue& operator=(const ClipQueue&) = delete;

    // Ignored when a job of that name is queued, under way or done and not yet taken.
    void Add(const std::string& name, Job job);
    // The job's result, made now or waited for; nothing when no job of that name was added or it was
    // taken already.
    std::optional<Result> Take(std::string_view name);
    // Jobs added and not yet taken, done or not.
    std::size_t Count() const;

private:
    struct Entry {
        Job Work;
        bool Begun = false;
        std::optional<Result> Done;
    };

    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // a job was added, or the queue is stopping
    std::condition_variable m_finished; // a job under way is done
    std::map<std::string, Entry, std::less<>> m_entries;
    std::deque<std::string> m_order; // names of jobs not begun, oldest first
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace engine
