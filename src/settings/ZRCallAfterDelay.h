#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    A one-shot timer: start() arms it, and after the delay it stops itself and
    runs its function once. Starting it while it runs begins the count again.
    Message thread.
*/
class ZRCallAfterDelay : public juce::Timer
{
public:
    ZRCallAfterDelay (int delayMilliseconds, std::function<void()> functionToCall);
    ~ZRCallAfterDelay() override;

    /** Arms the timer with its delay. */
    void start();

    /** Stops the timer, then runs the function (nothing when it is empty). */
    void timerCallback() override;

    /** Run when the delay has passed; may be empty. */
    std::function<void()> function;

    /** The delay in milliseconds. */
    int delayMs = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRCallAfterDelay)
};
