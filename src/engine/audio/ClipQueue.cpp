#include "engine/audio/ClipQueue.h"

#include <exception>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {
namespace {

ClipQueue::Result RunJob(const ClipQueue::Job& job) {
    try {
        return job();
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    } catch (...) {
        return {nullptr, "the clip could not be made"};
    }
}

// Below every normal thread, so a frame that needs every core gets them. A thread waiting for the job
// under way lifts the worker to normal priority until that job is done, where the system allows it
// (RLIMIT_NICE or CAP_SYS_NICE); refused, the worker goes on in whatever time is left over.
void SetPriority(std::thread::native_handle_type thread, bool idle) {
#ifdef __linux__
    sched_param unused{};
    pthread_setschedparam(thread, idle ? SCHED_IDLE : SCHED_OTHER, &unused);
#else
    (void)thread;
    (void)idle;
#endif
}

} // namespace

ClipQueue::~ClipQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void ClipQueue::Add(const std::string& name, Job job) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_entries.try_emplace(name, Entry{std::move(job), false, std::nullopt}).second) {
            return;
        }
        m_order.push_back(name);
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { Run(); });
        }
    }
    m_wake.notify_one();
}

std::optional<ClipQueue::Result> ClipQueue::Take(std::string_view name) {
    std::unique_lock lock(m_mutex);
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    if (!found->second.Begun) {
        Job job = std::move(found->second.Work);
        m_entries.erase(found);
        lock.unlock();
        return RunJob(job);
    }
    SetPriority(m_worker.native_handle(), false);
    m_finished.wait(lock, [&] { return found->second.Done.has_value(); });
    Result result = std::move(*found->second.Done);
    m_entries.erase(found);
    return result;
}

std::size_t ClipQueue::Count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void ClipQueue::Run() {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "clip-maker"); // as profilers and debuggers list it
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_order.empty(); });
        if (m_stopping) {
            return;
        }
        const std::string name = std::move(m_order.front());
        m_order.pop_front();
        auto found = m_entries.find(name);
        if (found == m_entries.end() || found->second.Begun) {
            continue; // taken over already
        }
        found->second.Begun = true;
        const Job job = std::move(found->second.Work);
        SetPriority(m_worker.native_handle(), true);
        lock.unlock();
        Result result = RunJob(job);
        lock.lock();
        found->second.Done = std::move(result);
        m_finished.notify_all();
    }
}

} // namespace engine
