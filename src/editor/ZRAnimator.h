#pragma once

#include <JuceHeader.h>

#include <functional>

/**
    A timer-driven fade: start() counts a value down from 1 to 0 in numSteps
    equal steps at rateHz steps per second, calling onValue on every step and
    onFinished once at the end (in the same tick as the last value).

    Message thread only. isTimerRunning() tells whether a fade is in progress;
    start() during a fade restarts it from 1.
*/
template <typename T>
class ZRAnimator : public juce::Timer
{
public:
    ZRAnimator() = default;

    ~ZRAnimator() override
    {
        stopTimer();
    }

    void start()
    {
        stepsLeft = numSteps;
        stepDelta = numSteps > 0 ? (T) -1 / (T) numSteps : T {};
        value = (T) 1;
        startTimerHz (rateHz);
    }

    void timerCallback() override
    {
        const int remembered = stepsLeft--;

        if (remembered > 0)
        {
            value += stepDelta;

            if (onValue)
                onValue (value);

            if (stepsLeft > 0)
                return;
        }

        if (isTimerRunning())
            stopTimer();

        if (onFinished)
            onFinished();
    }

    std::function<void (T)> onValue;
    std::function<void()> onFinished;

    int stepsLeft = 0;
    int numSteps = 100;
    int rateHz = 100;
    T stepDelta {};
    T value {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRAnimator)
};
