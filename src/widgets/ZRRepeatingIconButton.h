#pragma once

#include <JuceHeader.h>

#include <functional>

#include "widgets/ZRButtonWithOneIconCustomColour.h"

/**
    A one-icon button that clicks again and again while it is held: the first
    repeat firstRepeatMs after the press, then one every repeatMs, and the
    usual click on release.

    The framework's own repeat asks the windowing system where the pointer is
    on every repeat; this one goes by the press state the button's mouse events
    gave it, so a hold means the same whether the pointer came from a hand, a
    remote desktop or a test. A drag off the button still stops the repeats,
    and a drag back on resumes them one repeatMs later, as before.

    A repeat that comes a little late keeps the cadence of the ones after it;
    after a stall of the message thread the repeats go on from then, one at a
    time, never in a burst.
*/
class ZRRepeatingIconButton : public ZRButtonWithOneIconCustomColour,
                              private juce::Timer
{
public:
    ZRRepeatingIconButton (const juce::String& imageName, int firstRepeatMs, int repeatMs);
    ~ZRRepeatingIconButton() override;

    /** Clicks once if a repeat of the held press is due by the clock's time, and
        asks to be called again when the next one is. The button's timer calls
        it; a test may call it for a timer of its own. */
    void repeatIfDue();

    /** The milliseconds the hold is measured in; a test may set its own. */
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void timerCallback() override;
    void scheduleFrom (juce::uint32 now, int delayMs);

    const int firstRepeatMs;
    const int repeatMs;
    juce::uint32 nextRepeat = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRRepeatingIconButton)
};
