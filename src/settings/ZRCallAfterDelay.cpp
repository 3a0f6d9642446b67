/*
 * Turns JUCE's repeating timer into a single delayed call.
 */
#include "settings/ZRCallAfterDelay.h"

ZRCallAfterDelay::ZRCallAfterDelay (int delayMilliseconds, std::function<void()> functionToCall)
    : function (std::move (functionToCall))
    , delayMs (delayMilliseconds)
{
}

ZRCallAfterDelay::~ZRCallAfterDelay()
{
    stopTimer();
}

void ZRCallAfterDelay::start()
{
    startTimer (delayMs);
}

void ZRCallAfterDelay::timerCallback()
{
    // Stopping first lets the function call start() again and keep the new count.
    stopTimer();

    if (function)
        function();
}
