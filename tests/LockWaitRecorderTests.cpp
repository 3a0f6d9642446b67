/*
 * Stages real lock waits between threads and compares what the recorder reports with what was
 * staged. A holder thread takes the lock first, a second thread then blocks on it, and the test
 * lets the holder go after a short sleep. The waiting thread is joined before the waits are read,
 * so its wait has ended by then. Where the recorder is not available, the tests skip themselves.
 */
#include "support/LockWaitRecorder.h"

#include "LockHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// The recorder that the concurrency tests read what a block waited for from:
// it must name the lock, its holder and what the holder was doing, and follow
// a holder that waits in turn.

namespace
{
using lumenfold::test::LockHolder;
using lumenfold::test::LockWaitRecorder;
using Kind = ZRThreadActivity::Kind;

/** Holds a lock inside an activity on a thread of its own until released. */
class BusyHolder
{
public:
    BusyHolder (const juce::CriticalSection& lockToHold, Kind activity, const juce::CriticalSection* thenWaitFor = nullptr)
        : thread ([this, &lockToHold, activity, thenWaitFor]
                  {
                      LockWaitRecorder::nameThisThread ("the holder");
                      const ZRThreadActivity::Scope doing (activity);
                      const juce::ScopedLock held (lockToHold);
                      // Set once the lock is held and before the second wait, so the constructor
                      // returns with the lock taken even while this thread is still blocked on the
                      // other one.
                      holding = true;

                      if (thenWaitFor != nullptr)
                      {
                          const juce::ScopedLock waited (*thenWaitFor);
                      }

                      while (! released)
                          std::this_thread::sleep_for (std::chrono::milliseconds (1)); })
    {
        while (!holding)
            std::this_thread::yield();
    }

    ~BusyHolder()
    {
        released = true;
        thread.join();
    }

private:
    // Declared before the thread, since members are initialised in this order and the thread uses
    // both flags at once.
    std::atomic<bool> holding{false}, released{false};
    std::thread thread;
};

/** Takes the lock on a watched thread, which waits until it gets it. */
void takeWatched (const juce::CriticalSection& lock, std::atomic<bool>& done)
{
    // Comes before the lock, so that the thread is already watched when it starts to wait.
    LockWaitRecorder::watchThisThread (true);
    const juce::ScopedLock taken (lock);
    done = true;
}

void waitUntilWaitingForAWhile()
{
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
}

TEST (LockWaitRecorder, NamesTheLockItsHolderAndWhatTheHolderWasDoing)
{
    if (!LockWaitRecorder::isAvailable())
        GTEST_SKIP() << "a sanitizer's build takes the locks itself";

    LockWaitRecorder recorder;
    juce::CriticalSection lock;
    std::atomic<bool> done{false};
    // Outlives the block below: the thread gets the lock only when the holder's destructor
    // releases it, so it is joined after that.
    std::thread watched;

    {
        BusyHolder holder (lock, Kind::savingState);
        watched = std::thread ([&]
                               { takeWatched (lock, done); });
        waitUntilWaitingForAWhile();
        // The holder still has the lock here, so the watched thread cannot have got past its own.
        EXPECT_FALSE (done.load());
    }

    watched.join();
    const auto waits = recorder.takeWaits();
    ASSERT_EQ (waits.size(), 1u);
    EXPECT_EQ (waits[0].lock, (const void*) &lock);
    EXPECT_GT (waits[0].ms, 0.0);
    ASSERT_GE (waits[0].numLinks, 1);

    const auto& link = waits[0].links[0];
    EXPECT_EQ (link.depth, 0);
    EXPECT_EQ (link.lock, (const void*) &lock);
    EXPECT_EQ (link.activity, (int) Kind::savingState);
    EXPECT_EQ (recorder.threadName (link.holder), "the holder");
}

TEST (LockWaitRecorder, FollowsAHolderThatWaitsForAnotherLock)
{
    if (!LockWaitRecorder::isAvailable())
        GTEST_SKIP() << "a sanitizer's build takes the locks itself";

    LockWaitRecorder recorder;
    juce::CriticalSection callbackLock, engineLock;
    std::atomic<bool> done{false};
    std::thread watched;

    {
        // Built first, so engineLock is already taken when the other holder reaches for it and
        // that holder has to wait.
        LockHolder saver (engineLock);
        BusyHolder apply (callbackLock, Kind::wholeStateApply, &engineLock);
        watched = std::thread ([&]
                               { takeWatched (callbackLock, done); });
        waitUntilWaitingForAWhile();
        // Must come before the block ends. The holder declared last is destroyed first, and its
        // destructor joins a thread that is waiting for engineLock; without this release that join
        // would last until LockHolder's 30 second deadline.
        saver.release();
    }

    watched.join();
    const auto waits = recorder.takeWaits();
    ASSERT_EQ (waits.size(), 1u);

    // The links are searched rather than indexed, so their order and number do not matter: depth 0
    // is the lock the watched thread wants, depth 1 the one its holder waits for.
    auto sawApply = false, sawItsWait = false;

    for (int i = 0; i < waits[0].numLinks; ++i)
    {
        const auto& link = waits[0].links[(size_t) i];
        sawApply = sawApply || (link.depth == 0 && link.lock == &callbackLock && link.activity == (int) Kind::wholeStateApply);
        sawItsWait = sawItsWait || (link.depth == 1 && link.lock == &engineLock);
    }

    EXPECT_TRUE (sawApply);
    EXPECT_TRUE (sawItsWait);
}

TEST (LockWaitRecorder, KeepsTheLongestHoldOfAWholeStateApplyAndNoWaitOfAnUnwatchedThread)
{
    if (!LockWaitRecorder::isAvailable())
        GTEST_SKIP() << "a sanitizer's build takes the locks itself";

    LockWaitRecorder recorder;
    juce::CriticalSection lock;

    {
        const ZRThreadActivity::Scope outer (Kind::wholeStateApply);
        // A second scope of the same kind inside the first must not count as another apply: one is
        // expected below, lasting at least the 2 ms slept.
        const ZRThreadActivity::Scope nested (Kind::wholeStateApply);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    std::thread unwatched;

    {
        BusyHolder holder (lock, Kind::copyingForSave);
        // Waits just as takeWatched does but never calls watchThisThread, so no wait may be
        // recorded.
        unwatched = std::thread ([&]
                                 { const juce::ScopedLock waited (lock); });
        waitUntilWaitingForAWhile();
    }

    unwatched.join();

    EXPECT_EQ (recorder.getNumApplies(), 1);
    EXPECT_GE (recorder.getLongestApplyHoldMs(), 2.0);
    EXPECT_TRUE (recorder.takeWaits().empty());
}
} // namespace
