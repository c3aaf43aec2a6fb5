#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
struct Clock;

// Keeps suspended routines and resumes each when its wait is over.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();

    // Runs the routine to its first wait; `owner` may be null for a free routine.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Once a frame after Update: every routine whose game-time, real-time, frame or condition wait is over.
    void ResumeFrameWaits();
    // After rendering: the routines waiting for the end of the frame.
    void ResumeEndOfFrameWaits();

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::uint64_t Id;
        Routine::Handle Coroutine;
        RefBase Owner;
        bool HasOwner;
        WaitKind Kind = WaitKind::None;
        double Deadline = 0.0;
        std::int64_t ArmedFrame = 0;
        bool Running = false;
        bool Stopped = false;
    };

    void Resume(Entry& entry);
    bool IsDue(Entry& entry) const;
    void Arm(Entry& entry);
    void RemoveFinished();

    const Clock& m_clock;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
};

} // namespace engine
