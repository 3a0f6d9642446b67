/*
 * Checks a fixed set of numbered slots that can be posted from any thread and are delivered by a
 * callback on the message thread. A post marks its slot, further posts before the delivery are
 * merged into it, and draining the message queue lets the deliveries happen. Stopping or
 * destroying the object drops what is waiting. The tests post from short-lived threads that are
 * joined first, so what is pending is known before the queue is drained; the last one runs both
 * sides at once to check the order of locks.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TestHelpers.h"
#include "engine/ZRPendingCalls.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
/** Pending calls whose deliveries are written down, with the thread they ran on. */
struct RecordedCalls
{
    std::vector<int> delivered;
    bool allOnMessageThread = true;
    // Optional hook that runs inside a delivery, after the slot is recorded, so a test can post
    // again from there.
    std::function<void (int)> onDelivery;

    // The callback uses the members above through this, so they are declared first: they exist
    // before the calls are made and are destroyed after them. Slots run from 0 to 7.
    std::unique_ptr<ZRPendingCalls> calls = std::make_unique<ZRPendingCalls> (8, [this] (int slot)
                                                                              {
        allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        delivered.push_back (slot);

        if (onDelivery)
            onDelivery (slot); });

    void postFromOtherThread (std::vector<int> slots)
    {
        // Joined before returning, so the posts are finished when the caller goes on, while
        // nothing is delivered yet because the calling thread has not run its queue.
        std::thread ([this, slots]
                     {
            for (auto slot : slots)
                calls->post (slot); })
            .join();
    }
};
} // namespace

TEST (PendingCalls, DeliversEachSlotOnceInTheOrderOfItsFirstPost)
{
    RecordedCalls recorded;
    recorded.postFromOtherThread ({3, 1, 3, 2, 1, 7});

    EXPECT_TRUE (recorded.delivered.empty());
    EXPECT_TRUE (recorded.calls->isPending (3));

    drainMessageQueueUntil ([&] { return recorded.delivered.size() >= 4; });

    // Slots 3 and 1 were posted twice before any delivery. The second post is merged, and the slot
    // keeps the place of its first one.
    EXPECT_EQ (recorded.delivered, std::vector<int> ({3, 1, 2, 7}));
    EXPECT_TRUE (recorded.allOnMessageThread);
    EXPECT_FALSE (recorded.calls->isPending (3));
}

TEST (PendingCalls, SlotsOutsideTheRangeAreIgnored)
{
    RecordedCalls recorded;
    // With eight slots, -1 and 8 lie just outside the two ends. Slot 4 shows that valid posts
    // still get through after bad ones.
    recorded.postFromOtherThread ({-1, 8, 100, 4});
    drainMessageQueue();

    EXPECT_EQ (recorded.delivered, std::vector<int> ({4}));
}

TEST (PendingCalls, PostMadeDuringADeliveryIsDeliveredAgain)
{
    RecordedCalls recorded;
    int reposts = 1;

    recorded.onDelivery = [&] (int slot)
    {
        // Posts once only, from inside the delivery of the same slot. The pending mark has to be
        // cleared before the callback runs, or this post would be merged into the delivery already
        // under way and lost.
        if (slot == 5 && reposts-- > 0)
            recorded.calls->post (5);
    };

    recorded.postFromOtherThread ({5});
    drainMessageQueueUntil ([&] { return recorded.delivered.size() >= 2; });

    EXPECT_EQ (recorded.delivered, std::vector<int> ({5, 5}));
}

TEST (PendingCalls, StopDropsWhatIsPendingAndEveryLaterPost)
{
    RecordedCalls recorded;
    recorded.postFromOtherThread ({1, 2});
    recorded.calls->stop();
    recorded.postFromOtherThread ({3});
    drainMessageQueue();

    EXPECT_TRUE (recorded.delivered.empty());
}

TEST (PendingCalls, DestroyedWithCallsQueuedDeliversNothing)
{
    RecordedCalls recorded;
    recorded.postFromOtherThread ({0, 6});
    recorded.calls.reset();
    drainMessageQueue();

    EXPECT_TRUE (recorded.delivered.empty());
}

TEST (PendingCalls, PostsFromManyThreadsAtOnceAreEachDelivered)
{
    RecordedCalls recorded;
    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&recorded, t]
                              {
            // With 1000 posts, each thread goes round the eight slots many times, starting at a
            // different one.
            for (int i = 0; i < 1000; ++i)
                recorded.calls->post ((t * 2 + i) % 8); });

    for (auto& thread : threads)
        thread.join();

    // This thread was waiting in join until now, so the 4000 posts have merged into one delivery
    // per slot. Their order depends on how the threads interleaved, hence the sorting.
    drainMessageQueue();

    auto sorted = recorded.delivered;
    std::sort (sorted.begin(), sorted.end());
    EXPECT_EQ (sorted, std::vector<int> ({0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST (PendingCalls, PostingFromTheAudioThreadAllocatesNothingEvenWhenTheMessageQueueIsIdle)
{
    // The framework's message queue frees its storage whenever it runs empty, so a
    // post that sent a message would allocate every time the queue was idle.
    RecordedCalls recorded;
    std::int64_t allocations = 0;

    for (int round = 0; round < 8; ++round)
    {
        std::thread ([&recorded, &allocations, round]
                     {
            // Created inside the thread, so the cost of starting the thread is not counted, and
            // gone before the delivery adds to the recorded vector.
            ScopedAllocationCounter counter;
            recorded.calls->post (round);
            allocations += counter.getCount(); })
            .join();

        // Lets the queue run empty, so the next round again posts into an idle one.
        drainMessageQueue (30);
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (recorded.delivered, std::vector<int> ({0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST (PendingCalls, DeliverPendingDeliversAtOnceOnTheMessageThread)
{
    RecordedCalls recorded;
    recorded.postFromOtherThread ({2, 6});
    recorded.calls->deliverPending();

    EXPECT_EQ (recorded.delivered, std::vector<int> ({2, 6}));
}

TEST (PendingCalls, DestroyedOnAnotherThreadDeliversNothing)
{
    RecordedCalls recorded;
    recorded.postFromOtherThread ({1, 4});
    std::thread ([&recorded]
                 { recorded.calls.reset(); })
        .join();
    drainMessageQueue();

    EXPECT_TRUE (recorded.delivered.empty());
}

TEST (PendingCalls, DeliverOrPostDeliversAtOnceOnTheMessageThreadAndLaterFromAnotherThread)
{
    RecordedCalls recorded;

    recorded.calls->deliverOrPost (3);
    EXPECT_EQ (recorded.delivered, std::vector<int> ({3}));

    std::thread ([&recorded]
                 { recorded.calls->deliverOrPost (5); })
        .join();
    // Joined, yet unchanged: the call from the other thread was only posted and waits for the
    // drain.
    EXPECT_EQ (recorded.delivered, std::vector<int> ({3}));

    drainMessageQueue();
    EXPECT_EQ (recorded.delivered, std::vector<int> ({3, 5}));

    recorded.calls->stop();
    recorded.calls->deliverOrPost (4);
    EXPECT_EQ (recorded.delivered, std::vector<int> ({3, 5}));
}

TEST (PendingCalls, AnOwnerAnnouncingUnderTheLockItsDeliveriesTakeNeverTakesTheTwoLocksInBothOrders)
{
    // The sampler's shape: a delivery from the timer takes the owner's lock
    // (after the collector's), and the owner announces changes while holding
    // that lock, on the message thread and from other threads. Under the
    // thread sanitizer any second order of the two locks is reported.
    juce::CriticalSection ownerLock;
    std::atomic<int> deliveries {0};
    ZRPendingCalls calls (2, [&] (int)
                          {
        // Taken a second time when the message thread delivers from inside deliverOrPost with the
        // lock already held. This relies on juce::CriticalSection being re-entrant.
        const juce::ScopedLock sl (ownerLock);
        ++deliveries; },
                          1);

    std::atomic<bool> workerDone {false};
    std::thread worker ([&]
                        {
        for (int i = 0; i < 2000; ++i)
        {
            const juce::ScopedLock sl (ownerLock);
            calls.deliverOrPost (1);
        }
        workerDone = true; });

    int announced = 0;

    // Runs until the worker has finished and at least 200 announcements are made, so a worker that
    // ends early does not cut the message thread's side short.
    while (!workerDone.load() || announced < 200)
    {
        {
            const juce::ScopedLock sl (ownerLock);
            calls.deliverOrPost (0);
            ++announced;
        }

        // Outside the owner's lock on purpose: posted deliveries run here and take that lock
        // themselves.
        drainMessageQueue (1);
    }

    worker.join();
    EXPECT_TRUE (drainMessageQueueUntil ([&]
                                         { return !calls.isPending (1); }));
    // Announcements on this thread are delivered at once, one delivery each, so more deliveries
    // than announcements means that the worker's slot got through as well.
    EXPECT_GT (deliveries.load(), announced);
    EXPECT_FALSE (calls.isPending (0));
}
