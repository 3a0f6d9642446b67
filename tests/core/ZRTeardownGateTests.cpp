/*
 * Tests two helpers for tearing an object down while other threads may still call into it. The
 * gate counts the entries inside it, and its close refuses new ones and then waits until the
 * admitted ones have left. The lock takes JUCE's message manager lock when it is engaged away from
 * the message thread. The gate is tested first on one thread, then with one held worker, then with
 * four workers entering without pause. Threaded cases hand their results back through atomics, or
 * through a local that is read after the join.
 */
#include "core/ZRTeardownGate.h"
#include "core/ZRTeardownLock.h"

#include "AllocationCounter.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace lumenfold::test;

namespace
{
//==============================================================================
TEST (TeardownGate, AdmitsEntriesUntilClosedAndRefusesEveryLaterOne)
{
    ZRTeardownGate gate;
    EXPECT_FALSE (gate.isClosed());

    {
        // The gate counts entries, not threads: the second one is admitted although this same
        // thread is already inside, and the count goes to 2. Both leave when the block ends.
        const ZRTeardownGate::ScopedEntry first (gate);
        const ZRTeardownGate::ScopedEntry nested (gate);
        EXPECT_TRUE (first.isAdmitted());
        EXPECT_TRUE (nested.isAdmitted());
        EXPECT_EQ (gate.getNumInside(), 2);
    }

    EXPECT_EQ (gate.getNumInside(), 0);
    gate.close();
    EXPECT_TRUE (gate.isClosed());

    {
        // A refused entry has nothing to leave.
        const ZRTeardownGate::ScopedEntry late (gate);
        EXPECT_FALSE (late.isAdmitted());
        EXPECT_EQ (gate.getNumInside(), 0);
    }

    // The refused entry above is destroyed by now. Had its destructor left without having entered,
    // the count would be -1 here. The failed tryEnter needs no matching leave either.
    EXPECT_FALSE (gate.tryEnter());
    EXPECT_EQ (gate.getNumInside(), 0);

    // Closing again neither reopens nor blocks.
    gate.close();
    EXPECT_TRUE (gate.isClosed());
}

TEST (TeardownGate, CloseReturnsOnlyAfterTheAdmittedWorkHasLeft)
{
    ZRTeardownGate gate;
    // Each event keeps its signal until a wait consumes it, so it does not matter whether the
    // signal or the wait comes first.
    juce::WaitableEvent entered, mayLeave;
    std::atomic<bool> workDone{false};

    std::thread worker ([&]
                        {
                            const ZRTeardownGate::ScopedEntry entry (gate);
                            ASSERT_TRUE (entry.isAdmitted());
                            entered.signal();
                            mayLeave.wait (10000);
                            // Set while the entry is still inside, as it leaves only at the end of
                            // the lambda. Once close has returned, this flag must therefore be
                            // true.
                            workDone = true; });

    // The closer may start only after the worker has been admitted. Otherwise close could win the
    // race and the worker's entry would be refused.
    ASSERT_TRUE (entered.wait (10000));

    std::atomic<bool> closeReturned{false};
    std::thread closer ([&]
                        {
                            gate.close();
                            closeReturned = true; });

    // The closer refuses new entries at once, while the admitted one still runs.
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return gate.isClosed(); },
                                      10000));
    EXPECT_FALSE (gate.tryEnter());
    // The worker still waits for mayLeave, so close has an entry to wait for and cannot have
    // returned.
    EXPECT_FALSE (closeReturned.load());

    mayLeave.signal();
    closer.join();
    worker.join();

    EXPECT_TRUE (workDone.load());
    EXPECT_TRUE (closeReturned.load());
    EXPECT_EQ (gate.getNumInside(), 0);
}

TEST (TeardownGate, NoAdmittedWorkRunsAfterCloseHasReturnedWhileThreadsKeepEntering)
{
    // The moment at which close meets the workers differs from run to run, so the race is played
    // 20 times, each with a fresh gate.
    for (int round = 0; round < 20; ++round)
    {
        ZRTeardownGate gate;
        std::atomic<bool> closeReturned{false};
        std::atomic<bool> stopWorkers{false};
        std::atomic<int> admitted{0}, ranAfterClose{0};
        std::vector<std::thread> workers;

        for (int w = 0; w < 4; ++w)
            workers.emplace_back ([&]
                                  {
                                      while (! stopWorkers.load())
                                      {
                                          const ZRTeardownGate::ScopedEntry entry (gate);

                                          // After close the workers spin here, being refused again
                                          // and again, until stopWorkers ends the loop.
                                          if (! entry.isAdmitted())
                                              continue;

                                          ++admitted;

                                          // An admitted worker that sees this flag was inside the
                                          // gate after close had returned, which is what the gate
                                          // must rule out.
                                          if (closeReturned.load())
                                              ++ranAfterClose;
                                      } });

        // With more than 100 admissions made, the workers are known to be entering when close is
        // called.
        ASSERT_TRUE (runMessageLoopUntil ([&]
                                          { return admitted.load() > 100; },
                                          10000));
        gate.close();
        closeReturned = true;

        // With the gate closed this number is final. The comparison after the joins shows an
        // admission made later, even one that did not see closeReturned.
        const auto admittedAtClose = admitted.load();
        std::this_thread::yield();
        stopWorkers = true;

        for (auto& worker : workers)
            worker.join();

        EXPECT_EQ (ranAfterClose.load(), 0) << "round " << round;
        EXPECT_EQ (admitted.load(), admittedAtClose) << "round " << round;
        EXPECT_EQ (gate.getNumInside(), 0);
    }
}

TEST (TeardownGate, EnteringAndLeavingAllocateNothing)
{
    ZRTeardownGate gate;
    // Starts at -1, so the check fails if the thread never stores its count.
    std::int64_t allocations = -1;

    std::thread audio ([&]
                       {
                           // Made on the running thread, so that what it takes to start the thread
                           // is not counted.
                           ScopedAllocationCounter counter;

                           for (int i = 0; i < 1000; ++i)
                           {
                               const ZRTeardownGate::ScopedEntry entry (gate);
                               juce::ignoreUnused (entry.isAdmitted());
                           }

                           allocations = counter.getCount(); });
    audio.join();

    EXPECT_EQ (allocations, 0);
}

//==============================================================================
TEST (TeardownLock, OnTheMessageThreadItTakesNothing)
{
    ZRTeardownLock lock;
    lock.engage();
    EXPECT_FALSE (lock.isHeld());
}

TEST (TeardownLock, OffTheMessageThreadItHoldsTheMessageManagerUntilDestroyed)
{
    struct Case
    {
        const char* name;
        // When true, the thread holds the lock before engage is called, so the teardown lock has
        // nothing to take and isHeld must be false.
        bool alreadyLocked;
    };

    const Case cases[] = {
        {"a host thread", false},
        {"a host thread that holds the message manager's lock already", true},
    };

    for (const auto& c : cases)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> heldWhileEngaged{false}, tookItsOwnLock{true}, releasedAfterwards{false};

        std::thread host ([&]
                          {
                              auto* mm = juce::MessageManager::getInstance();
                              std::unique_ptr<juce::MessageManagerLock> outer;

                              if (c.alreadyLocked)
                                  outer = std::make_unique<juce::MessageManagerLock>();

                              {
                                  ZRTeardownLock lock;
                                  lock.engage();
                                  lock.engage(); // a second call takes nothing more
                                  heldWhileEngaged = mm->currentThreadHasLockedMessageManager();
                                  tookItsOwnLock = lock.isHeld();
                              }

                              // After the inner lock is gone the thread must hold the message
                              // manager only if it did so before. This catches a lock that was
                              // kept as well as an outer one given up too early.
                              releasedAfterwards = c.alreadyLocked == mm->currentThreadHasLockedMessageManager();
                              outer.reset();
                              done = true; });

        // A MessageManagerLock is granted by the message thread as it dispatches messages. Joining
        // the host thread at once would leave both threads waiting for each other.
        while (!done.load())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();

        EXPECT_TRUE (heldWhileEngaged.load()) << c.name;
        EXPECT_EQ (tookItsOwnLock.load(), !c.alreadyLocked) << c.name;
        EXPECT_TRUE (releasedAfterwards.load()) << c.name;
    }
}
} // namespace
