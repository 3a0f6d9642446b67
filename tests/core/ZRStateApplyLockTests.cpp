#include "core/ZRStateApplyLock.h"

#include "LockHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A whole state is applied under the callback lock, and the engine's lock is
// taken inside it. Whoever holds the engine's lock without the callback lock (a
// host saving the state on its worker) must never leave the callback lock held
// while it finishes: every audio block would wait for both.

namespace
{
using lumenfold::test::LockHolder;

bool becomesTrue (const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

    while (! flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return flag;
}

TEST (StateApplyLock, AnEngineTakenWhileABlockHeldTheCallbackLockLeavesTheCallbackLockFree)
{
    juce::CriticalSection callbackLock, engineLock;
    std::atomic<bool> applying { false }, done { false };

    // A block holds the callback lock as the change finds the engine free.
    auto block = std::make_unique<LockHolder> (callbackLock);

    std::thread change ([&]
                        {
                            const ZRStateApplyLock lock (callbackLock, engineLock);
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

TEST (StateApplyLock, AThreadThatHoldsBothLocksAlreadyTakesItAtOnce)
{
    juce::CriticalSection callbackLock, engineLock;
    const juce::ScopedLock outerCallback (callbackLock);
    const juce::ScopedLock outerEngine (engineLock);

    const ZRStateApplyLock nested (callbackLock, engineLock);
    SUCCEED();
}
} // namespace
