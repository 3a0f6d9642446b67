#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lumenfold::test
{
/** Holds a lock on a thread of its own until released, or until a generous
    deadline passes so that a block that did wait cannot hang the suite. */
class LockHolder
{
public:
    explicit LockHolder (const juce::CriticalSection& lockToHold)
        : lock (lockToHold), thread ([this] { run(); })
    {
        while (! holding)
            std::this_thread::yield();
    }

    ~LockHolder() { release(); }

    void release()
    {
        releaseNow = true;

        if (thread.joinable())
            thread.join();
    }

    /** True when the deadline, not release(), ended the hold. */
    bool gaveUp() const noexcept { return deadlinePassed; }

private:
    void run()
    {
        const juce::ScopedLock sl (lock);
        holding = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (! releaseNow)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                deadlinePassed = true;
                return;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    const juce::CriticalSection& lock;
    std::atomic<bool> holding { false }, releaseNow { false }, deadlinePassed { false };
    std::thread thread;
};
} // namespace lumenfold::test
