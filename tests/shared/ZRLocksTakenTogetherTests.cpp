#include "shared/ZRLocksTakenTogether.h"

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRStateApplyLock.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"

#include "LockHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A whole state is applied under the callback lock, and the engine's lock (with
// others) is taken inside it. Whoever holds one of them without the callback
// lock (a host saving the state on its worker) must never leave the callback
// lock held while it finishes: every audio block would wait for both. Once
// taken, they are all kept until the change ends, so it never waits for one
// inside.

namespace
{
using lumenfold::test::LockHolder;

bool becomesTrue (const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return flag;
}

TEST (LocksTakenTogether, AnEngineTakenWhileABlockHeldTheCallbackLockLeavesTheCallbackLockFree)
{
    juce::CriticalSection callbackLock, engineLock;
    std::atomic<bool> applying{false}, done{false};

    // A block holds the callback lock as the change finds the engine free.
    auto block = std::make_unique<LockHolder> (callbackLock);

    std::thread change ([&]
                        {
                            const ZRLocksTakenTogether lock (callbackLock, { &engineLock });
                            applying = true;
                            const juce::ScopedLock engine (engineLock);
                            done = true; });

    // Give the change the time to pass its wait for the engine and queue for the
    // callback lock; then a worker takes the engine and the block ends.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    LockHolder worker (engineLock);
    block->release();
    block.reset();
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    // While the worker holds the engine, the next block takes the callback lock
    // at once, again and again.
    for (int i = 0; i < 20; ++i)
    {
        {
            const juce::ScopedTryLock nextBlock (callbackLock);
            EXPECT_TRUE (nextBlock.isLocked()) << i;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    EXPECT_FALSE (applying.load());

    worker.release();
    EXPECT_TRUE (becomesTrue (done));
    change.join();
    EXPECT_FALSE (worker.gaveUp());
}

TEST (LocksTakenTogether, AThreadThatHoldsBothLocksAlreadyTakesItAtOnce)
{
    juce::CriticalSection callbackLock, engineLock;
    std::atomic<bool> outerHeld{false}, nestedTaken{false}, blockGotIn{false}, blockGotInBeforeTheNestedEnded{false};
    std::atomic<bool> endOuter{false};

    // A nested change on a thread that holds both: were it to let go of what
    // it holds and take it again, the block queued for the callback lock
    // would get in between.
    std::thread change ([&]
                        {
                            const juce::ScopedLock outerCallback (callbackLock);
                            const juce::ScopedLock outerEngine (engineLock);
                            outerHeld = true;

                            while (!endOuter)
                                std::this_thread::sleep_for (std::chrono::milliseconds (1));

                            {
                                const ZRLocksTakenTogether nested (callbackLock, {&engineLock});
                                nestedTaken = true;
                                std::this_thread::sleep_for (std::chrono::milliseconds (20));
                                blockGotInBeforeTheNestedEnded = blockGotIn.load();
                            } });

    ASSERT_TRUE (becomesTrue (outerHeld));
    std::thread block ([&]
                       {
                           const juce::ScopedLock nextBlock (callbackLock);
                           blockGotIn = true; });

    // The block is queued for the callback lock before the nested change begins.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_FALSE (blockGotIn.load());
    endOuter = true;

    EXPECT_TRUE (becomesTrue (nestedTaken));
    change.join();
    block.join();
    EXPECT_FALSE (blockGotInBeforeTheNestedEnded.load());
    EXPECT_TRUE (blockGotIn.load());
}

/** Whether another thread finds the lock taken. */
bool heldElsewhere (const juce::CriticalSection& lock)
{
    bool taken = false;
    std::thread other ([&]
                       {
                           const juce::ScopedTryLock attempt (lock);
                           taken = ! attempt.isLocked(); });
    other.join();
    return taken;
}

TEST (LocksTakenTogether, EveryLockIsKeptUntilTheChangeEndsAndLetGoAfter)
{
    juce::CriticalSection callbackLock, first, second;

    {
        const ZRLocksTakenTogether locks (callbackLock, {&first, &second});

        for (const auto* lock : {&callbackLock, &first, &second})
            EXPECT_TRUE (heldElsewhere (*lock));
    }

    for (const auto* lock : {&callbackLock, &first, &second})
        EXPECT_FALSE (heldElsewhere (*lock));
}

TEST (LocksTakenTogether, ALaterLockTakenElsewhereLeavesEveryEarlierOneFreeUntilItIsFree)
{
    juce::CriticalSection callbackLock, first, second;
    std::atomic<bool> done{false};
    LockHolder worker (second);

    std::thread change ([&]
                        {
                            const ZRLocksTakenTogether locks (callbackLock, { &first, &second });
                            done = true; });

    // However far the change has got, while the last lock is taken elsewhere
    // it holds none of the others for longer than a try.
    for (int i = 0; i < 20; ++i)
    {
        {
            const juce::ScopedLock block (callbackLock);
            const juce::ScopedLock firstAfterIt (first);
            EXPECT_FALSE (done.load());
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    worker.release();
    EXPECT_TRUE (becomesTrue (done));
    change.join();
}

TEST (StateApplyLock, AWholeStateApplyHoldsTheLooksTheManagersTheLibrarysAndTheEnginesLocks)
{
    ZRPlayhead playhead;
    ZRManager manager (nullptr, playhead);
    const auto& look = manager.getLookManager().getLock();
    const auto& library = manager.getLibraryManager().lock;
    const auto& engine = manager.getModel().getLock();

    {
        const ZRStateApplyLock applying (playhead.getChangeLock(), manager);

        for (const auto* lock : {&playhead.getChangeLock(), &look, &manager.getLock(), &library, &engine})
            EXPECT_TRUE (heldElsewhere (*lock));
    }

    for (const auto* lock : {&playhead.getChangeLock(), &look, &manager.getLock(), &library, &engine})
        EXPECT_FALSE (heldElsewhere (*lock));
}
} // namespace
