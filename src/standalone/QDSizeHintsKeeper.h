#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    Asks once a second whether a window's size hints are still its own. The
    framework replaces them with a bare position and size whenever it sends
    the window's bounds to the display server, and it does that on its own
    too: the first paint after a few idle seconds makes a new backing image
    and sends the bounds again, with no change of bounds that the window
    would hear of. Without the hints the window manager would accept any
    size and ratio again.

    The check itself is the owner's (one read of a window property); this
    only calls it. Message thread only.
*/
class QDSizeHintsKeeper : private juce::Timer
{
public:
    explicit QDSizeHintsKeeper (std::function<void()> checkToRun);
    ~QDSizeHintsKeeper() override;

    /** Starts the checks, or stops them. */
    void setActive (bool shouldCheck);

    /** Runs one check soon, whether or not the checks are running: after a
        change, once the framework's own bare hints for it have gone out. Owned
        by the window, unlike a free-standing delayed call, so nothing is left
        behind when the window goes first. */
    void checkSoon();

    /** How long a check asked for with checkSoon waits. */
    static constexpr int soonDelayMs = 200;

    /** How often the hints are looked at. */
    static constexpr int checkIntervalMs = 1000;

private:
    void timerCallback() override;

    std::function<void()> check;
    bool active = false, soonPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDSizeHintsKeeper)
};
