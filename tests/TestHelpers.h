#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <thread>

namespace lumenfold::test
{
/** Runs the message loop until the condition holds or the time runs out.
    Returns whether the condition held. */
inline bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

/** Runs fn on a thread of its own, the way an audio device or a host runs the
    block, while this (the message) thread keeps delivering messages and timers;
    returns when fn is done. */
template <typename Fn>
void runOnAudioThread (Fn&& fn)
{
    std::atomic<bool> done{false};

    std::thread audio ([&]
                       {
                           fn();
                           done = true; });

    while (!done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

    audio.join();
}

/** Delivers every message already posted to the message thread. */
inline void drainMessageQueue (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until done() holds or the time runs out, so a test that
    waits for a timer's delivery does not fail on a loaded machine; a short drain
    afterwards lets anything delivered too often show up. */
template <typename Condition>
bool drainMessageQueueUntil (Condition done, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    drainMessageQueue (30);
    return done();
}
} // namespace lumenfold::test
