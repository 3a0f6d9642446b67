#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    Turns the termination signals SIGTERM and SIGINT into an ordinary quit request
    on the message thread, so that a desktop session ending, a service manager or
    Ctrl-C at a terminal still lets the application save its state and close its
    devices. Without it SIGTERM would end the process on the spot.

    The signal handler only writes one byte into a pipe; the message loop watches
    the pipe and calls the given function. Linux only; elsewhere it does nothing.
    One object per process; the signals get their previous handling back when it
    is destroyed.
*/
class QDQuitSignals
{
public:
    /** Installs the handlers. onQuitRequest runs on the message thread, once per
        signal received (repeats may be merged). */
    explicit QDQuitSignals (std::function<void()> onQuitRequest);
    ~QDQuitSignals();

private:
    void drainPipe();

    std::function<void()> onQuitRequest;
    int readEnd = -1;
    int writeEnd = -1;

    JUCE_DECLARE_NON_COPYABLE (QDQuitSignals)
};
