/*
 * Tests a queue that makes clips on a background worker, and on the calling thread when a clip is
 * taken before its job has begun. Each test parks the worker inside a HeldJob, which fixes what is
 * under way and what is still waiting without relying on timing. Jobs added after that cannot be
 * begun by the worker until Release.
 */
#include "engine/audio/ClipQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<const AudioClip>(name, 44100, std::vector<std::int16_t>(4, 0));
}

// Holds the worker inside a job until released, so a test knows what it is doing.
class HeldJob {
public:
    // The job captures this, so the HeldJob must outlive any run of it. It serves one run only: a
    // second would throw at set_value, since a promise can be fulfilled once.
    ClipQueue::Job Job() {
        return [this] {
            m_began.set_value();
            m_release.get_future().wait();
            ++Runs;
            return ClipQueue::Result{Clip("held"), {}};
        };
    }
    void WaitUntilBegun() { m_began.get_future().wait(); }
    void Release() { m_release.set_value(); }

    std::atomic<int> Runs{0};

private:
    std::promise<void> m_began;
    std::promise<void> m_release;
};

TEST(ClipQueueTest, AJobNotBegunIsMadeByWhoeverTakesIt) {
    HeldJob held; // outlives the queue, whose worker may still be leaving its job
    ClipQueue queue;
    queue.Add("held", held.Job());
    held.WaitUntilBegun();
    std::thread::id madeOn;
    queue.Add("waiting", [&madeOn] {
        madeOn = std::this_thread::get_id();
        return ClipQueue::Result{Clip("waiting"), {}};
    });
    const std::optional<ClipQueue::Result> taken = queue.Take("waiting");
    ASSERT_TRUE(taken && taken->Clip);
    EXPECT_EQ(taken->Clip->Name(), "waiting");
    EXPECT_EQ(madeOn, std::this_thread::get_id()) << "the worker was busy: the taker made it";
    // The queue's destructor waits for the job under way, so the held job has to be let go before
    // the scope ends.
    held.Release();
}

TEST(ClipQueueTest, AJobUnderWayIsWaitedForAndMadeOnce) {
    HeldJob held; // outlives the queue, whose worker may still be leaving its job
    ClipQueue queue;
    queue.Add("held", held.Job());
    held.WaitUntilBegun();
    // Take blocks this thread until the job is done, so another thread has to release it; the
    // delay gives Take time to start waiting.
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.Release();
    });
    const std::optional<ClipQueue::Result> taken = queue.Take("held");
    release.join();
    ASSERT_TRUE(taken && taken->Clip);
    EXPECT_EQ(taken->Clip->Name(), "held");
    EXPECT_EQ(held.Runs, 1);
    EXPECT_FALSE(queue.Take("held")) << "taken already";
}

TEST(ClipQueueTest, OnlyTheFirstJobOfANameCounts) {
    HeldJob held; // outlives the queue, whose worker may still be leaving its job
    ClipQueue queue;
    queue.Add("held", held.Job());
    held.WaitUntilBegun();
    queue.Add("twice", [] { return ClipQueue::Result{Clip("first"), {}}; });
    queue.Add("twice", [] { return ClipQueue::Result{Clip("second"), {}}; });
    const std::optional<ClipQueue::Result> taken = queue.Take("twice");
    ASSERT_TRUE(taken && taken->Clip);
    EXPECT_EQ(taken->Clip->Name(), "first");
    // An unknown name gives an empty optional at once, even with the worker still held.
    EXPECT_FALSE(queue.Take("never added"));
    held.Release();
}

TEST(ClipQueueTest, AThrowingJobGivesItsErrorAndNoClip) {
    HeldJob held; // outlives the queue, whose worker may still be leaving its job
    ClipQueue queue;
    queue.Add("held", held.Job());
    held.WaitUntilBegun();
    // The return type is spelled out because a lambda that only throws would deduce void.
    queue.Add("bad", []() -> ClipQueue::Result { throw std::runtime_error("no such recipe"); });
    const std::optional<ClipQueue::Result> taken = queue.Take("bad");
    // A failed job still gives a result, with a null clip and the exception's text; an empty
    // optional would mean there was no such job.
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->Clip);
    EXPECT_EQ(taken->Error, "no such recipe");
    held.Release();
}

TEST(ClipQueueTest, GoingAwayDropsWhatHasNotBegunAndWaitsForTheJobUnderWay) {
    HeldJob held;
    std::atomic<int> dropped{0};
    std::thread release;
    {
        ClipQueue queue;
        queue.Add("held", held.Job());
        held.WaitUntilBegun();
        queue.Add("dropped", [&dropped] {
            ++dropped;
            return ClipQueue::Result{};
        });
        // Started inside the scope because the queue's destructor blocks until the release comes,
        // but joined outside it.
        release = std::thread([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            held.Release();
        });
    }
    // Read before the join, so it is the queue's destructor that must have waited for the run.
    EXPECT_EQ(held.Runs, 1) << "finished before the queue went";
    EXPECT_EQ(dropped, 0);
    release.join();
}

} // namespace
} // namespace engine
