#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    The standalone application's answer to a quit request. A modal dialog still
    open would keep the application's message loop inside it, so the dialogs are
    closed first and the request is asked again a little later, once they have
    gone.

    Kept in the shared library, away from the application object, so that it
    can be driven without one. Message thread.
*/
class ZRQuitRequest
{
public:
    /** How long after closing the dialogs the request is asked again. */
    static constexpr int askAgainDelayMs = 100;

    /** With no modal component open calls quit at once. Otherwise dismisses every
        modal component, oldest first, with result 0, and calls askAgain
        askAgainDelayMs later; quit is not called. */
    static void handle (std::function<void()> quit, std::function<void()> askAgain);

    /** Closes every modal component with result 0, oldest first, and returns
        them in the order they were closed. */
    static juce::Array<juce::Component*> dismissModalComponents();
};
