/*
 * Runs one timer either as the repeating check or as a single early one; soonPending tells which.
 */
#include "QDSizeHintsKeeper.h"

#include <utility>

QDSizeHintsKeeper::QDSizeHintsKeeper (std::function<void()> checkToRun)
    : check (std::move (checkToRun))
{
}

QDSizeHintsKeeper::~QDSizeHintsKeeper()
{
    stopTimer();
}

void QDSizeHintsKeeper::setActive (bool shouldCheck)
{
    active = shouldCheck;

    // The early check keeps its short delay; timerCallback then reads active to carry on or stop.
    if (soonPending)
        return;

    if (!shouldCheck)
        stopTimer();
    else if (!isTimerRunning())
        startTimer (checkIntervalMs);
}

void QDSizeHintsKeeper::checkSoon()
{
    soonPending = true;
    startTimer (soonDelayMs);
}

void QDSizeHintsKeeper::timerCallback()
{
    if (std::exchange (soonPending, false))
    {
        if (active)
            startTimer (checkIntervalMs);
        else
            stopTimer();
    }

    if (check != nullptr)
        check();
}
