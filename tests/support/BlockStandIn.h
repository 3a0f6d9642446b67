#pragma once

#include <JuceHeader.h>

#include "support/LockWaitRecorder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace lumenfold::test
{
/** Holds a lock on a thread of its own for a given time, as a host saving the
    state holds the engine's lock. */
class TimedLockHolder
{
public:
    TimedLockHolder (const juce::CriticalSection& lock, int milliseconds)
        : thread ([this, &lock, milliseconds]
                  {
                      const juce::ScopedLock held (lock);
                      holding = true;
                      std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds)); })
    {
        while (!holding)
            std::this_thread::yield();
    }

    ~TimedLockHolder() { thread.join(); }

private:
    std::atomic<bool> holding{false};
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (TimedLockHolder)
};

/** Stands for the audio thread: takes the callback lock as a block does, once
    a millisecond, with its waits watched by the lock-wait recorder, and keeps
    its longest wait for it. */
class BlockStandIn
{
public:
    explicit BlockStandIn (const juce::CriticalSection& callbackLock)
        : thread ([this, &callbackLock]
                  {
                      LockWaitRecorder::nameThisThread ("the audio thread");
                      LockWaitRecorder::watchThisThread (true);

                      while (!stopped)
                      {
                          const auto start = std::chrono::steady_clock::now();
                          {
                              const juce::ScopedLock block (callbackLock);
                              const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
                              longestWaitMs = std::max (longestWaitMs.load(), waited.count());
                          }
                          std::this_thread::sleep_for (std::chrono::milliseconds (1));
                      }

                      LockWaitRecorder::watchThisThread (false); })
    {
    }

    ~BlockStandIn() { stop(); }

    void stop()
    {
        stopped = true;

        if (thread.joinable())
            thread.join();
    }

    std::atomic<double> longestWaitMs{0.0};

private:
    std::atomic<bool> stopped{false};
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (BlockStandIn)
};

/** The waits of the watched threads that met a holder waiting in turn for
    another lock: a block may meet a change holding the callback lock for a
    few instructions, never a change waiting with it held. */
inline juce::StringArray waitsBehindAWait (LockWaitRecorder& recorder, const std::function<juce::String (const void*)>& lockName)
{
    juce::StringArray faults;

    for (const auto& wait : recorder.takeWaits())
        for (int i = 0; i < wait.numLinks; ++i)
            if (const auto& link = wait.links[(size_t) i]; link.depth > 0)
                faults.addIfNotAlreadyThere (recorder.describe (link, lockName));

    return faults;
}
} // namespace lumenfold::test
