#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <thread>

namespace lumenfold::test
{
/** Runs the message loop until the condition holds or the time runs out.
    Returns whether the condition held. The time is only a limit for a test
    that would otherwise hang: a loaded machine can take seconds to deliver
    what a quiet one delivers at once, so it is generous. */
inline bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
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
    // The framework services every timer from one thread, in the order they fall
    // due. A probe timer started now fires after every 10 ms timer already
    // running, so once it has fired three times the pending calls have been
    // collected at least twice, however loaded the machine is.
    struct Probe final : public juce::Timer
    {
        void timerCallback() override { ++ticks; }
        int ticks = 0;
    };

    Probe probe;
    probe.startTimer (10);

    auto* messageManager = juce::MessageManager::getInstance();
    const auto giveUp = juce::Time::getMillisecondCounter() + 5000;
    messageManager->runDispatchLoopUntil (milliseconds);

    while (probe.ticks < 3 && juce::Time::getMillisecondCounter() < giveUp)
        messageManager->runDispatchLoopUntil (10);
}

/** Runs the message loop until done() holds or the time runs out, so a test that
    waits for a timer's delivery does not fail on a loaded machine; a short drain
    afterwards lets anything delivered too often show up. */
template <typename Condition>
bool drainMessageQueueUntil (Condition done, int timeoutMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    drainMessageQueue (30);
    return done();
}
} // namespace lumenfold::test
