#include "QDSizeHintsKeeper.h"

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
    if (!shouldCheck)
        stopTimer();
    else if (!isTimerRunning())
        startTimer (checkIntervalMs);
}

void QDSizeHintsKeeper::timerCallback()
{
    if (check != nullptr)
        check();
}
