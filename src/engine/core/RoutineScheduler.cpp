/*
 * Holds started coroutines and drives each from wait to wait. Start runs one at once; Resume then
 * either marks it stopped, when it finished or failed, or calls Arm to note what it waits for.
 * Each of the two passes resumes the entries that are due, then RemoveFinished destroys the
 * stopped ones. Stopping only sets a flag, so a routine can stop itself or others while the list
 * is being walked.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_entries) {
        entry->Coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    auto entry = std::make_unique<Entry>();
    entry->Id = m_nextId++;
    entry->Coroutine = routine.Release();
    entry->Owner.Assign(owner);
    // Kept apart from the reference so that IsDue can tell a free routine from one whose owner is
    // gone.
    entry->HasOwner = owner != nullptr;
    // The entry sits on the heap, so this reference holds even if the routine starts others and
    // the vector reallocates.
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    Resume(ref);
    // A routine that finished or failed before its first wait gets the empty handle; its entry
    // stays until the next RemoveFinished.
    return ref.Stopped ? RoutineHandle{} : RoutineHandle{ref.Id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : m_entries) {
        if (entry->Id == handle.Id) {
            entry->Stopped = true;
        }
    }
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (auto& entry : m_entries) {
        if (entry->HasOwner && entry->Owner.GetObject() == &owner) {
            entry->Stopped = true;
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return e->Id == handle.Id && !e->Stopped; });
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started while this runs wait for the next frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.Stopped && entry.Kind != WaitKind::EndOfFrame && IsDue(entry)) {
            Resume(entry);
        }
    }
    RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        // ArmedFrame is not checked: a wait begun during this frame's Update ends in this same
        // frame.
        if (!entry.Stopped && entry.Kind == WaitKind::EndOfFrame) {
            Resume(entry);
        }
    }
    RemoveFinished();
}

bool RoutineScheduler::IsDue(Entry& entry) const {
    if (entry.HasOwner && !entry.Owner.GetObject()) {
        entry.Stopped = true;
        return false;
    }
    // A wait ends in a later frame at the earliest: one armed in frame 100 is not looked at before
    // frame 101, even for zero seconds.
    if (m_clock.FrameCount <= entry.ArmedFrame) {
        return false;
    }
    switch (entry.Kind) {
    case WaitKind::Seconds:
        return m_clock.Time >= entry.Deadline;
    case WaitKind::Realtime:
        return m_clock.UnscaledTime >= entry.Deadline;
    case WaitKind::Until:
        return entry.Coroutine.promise().Wait.Predicate();
    case WaitKind::NextFrame:
    case WaitKind::None:
        return true;
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::Arm(Entry& entry) {
    const WaitRequest& wait = entry.Coroutine.promise().Wait;
    entry.Kind = wait.Kind;
    entry.ArmedFrame = m_clock.FrameCount;
    if (wait.Kind == WaitKind::Seconds) {
        // At Time 10.0 a wait of 0.5 gives 10.5, and the first later frame that reaches it resumes
        // the routine.
        entry.Deadline = m_clock.Time + wait.Amount;
    } else if (wait.Kind == WaitKind::Realtime) {
        entry.Deadline = m_clock.UnscaledTime + wait.Amount;
    }
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.Running = true;
    // Drops the old predicate with its captures, and leaves kind None in case the routine suspends
    // without a new request.
    entry.Coroutine.promise().Wait = {};
    entry.Coroutine.resume();
    entry.Running = false;
    auto& promise = entry.Coroutine.promise();
    if (promise.Fault) {
        std::string where = entry.HasOwner && entry.Owner.GetObject()
                                ? static_cast<Component*>(entry.Owner.GetObject())->DebugName()
                                : std::string("a free routine");
        try {
            // Rethrown here only to get at the message; the exception must not leave the
            // scheduler.
            std::rethrow_exception(promise.Fault);
        } catch (const std::exception& e) {
            Log::Error("{}: routine failed: {}", where, e.what());
        } catch (...) {
            Log::Error("{}: routine failed", where);
        }
        promise.Fault = nullptr;
        entry.Stopped = true;
        return;
    }
    if (entry.Coroutine.done()) {
        entry.Stopped = true;
        return;
    }
    Arm(entry);
}

void RoutineScheduler::RemoveFinished() {
    // Destroying a coroutine runs its locals' destructors, which may start or stop routines:
    // take the finished ones out first.
    std::vector<std::unique_ptr<Entry>> finished;
    // Entries still running stay, as their frames are on the call stack; the stable order keeps
    // routines resuming in the order they started.
    auto split = std::stable_partition(m_entries.begin(), m_entries.end(),
                                       [](const auto& e) { return !e->Stopped || e->Running; });
    std::move(split, m_entries.end(), std::back_inserter(finished));
    m_entries.erase(split, m_entries.end());
    for (auto& entry : finished) {
        entry->Coroutine.destroy();
    }
}

} // namespace engine
