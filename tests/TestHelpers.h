#pragma once

#include <JuceHeader.h>

#include <functional>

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

/** Delivers every message already posted to the message thread. */
inline void drainMessageQueue (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace lumenfold::test
