#include "widgets/ZRRepeatingIconButton.h"

ZRRepeatingIconButton::ZRRepeatingIconButton (const juce::String& imageName, int firstRepeat, int repeat)
    : ZRButtonWithOneIconCustomColour (imageName)
    , firstRepeatMs (firstRepeat)
    , repeatMs (juce::jmax (1, repeat))
{
}

ZRRepeatingIconButton::~ZRRepeatingIconButton()
{
    stopTimer();
}

//==============================================================================
void ZRRepeatingIconButton::mouseDown (const juce::MouseEvent& e)
{
    ZRButtonWithOneIconCustomColour::mouseDown (e);

    if (isDown())
        scheduleFrom (clock(), firstRepeatMs);
}

void ZRRepeatingIconButton::mouseDrag (const juce::MouseEvent& e)
{
    const auto wasDown = isDown();
    ZRButtonWithOneIconCustomColour::mouseDrag (e);

    if (isDown() && ! wasDown)
        scheduleFrom (clock(), repeatMs);
}

void ZRRepeatingIconButton::mouseUp (const juce::MouseEvent& e)
{
    stopTimer();
    ZRButtonWithOneIconCustomColour::mouseUp (e);
}

//==============================================================================
void ZRRepeatingIconButton::scheduleFrom (juce::uint32 now, int delayMs)
{
    nextRepeat = now + (juce::uint32) delayMs;
    startTimer (juce::jmax (1, delayMs));
}

void ZRRepeatingIconButton::repeatIfDue()
{
    if (! isDown())
    {
        stopTimer();
        return;
    }

    const auto now = clock();

    // Wrap-safe: the counter overflows after some 49 days.
    const auto wait = (int) (nextRepeat - now);

    if (wait > 0)
    {
        startTimer (wait);
        return;
    }

    // A repeat that comes a little late keeps the cadence; after a stall of the
    // message thread the repeats go on from now instead of coming in a burst.
    nextRepeat += (juce::uint32) repeatMs;

    if ((int) (nextRepeat - now) <= 0)
        nextRepeat = now + (juce::uint32) repeatMs;

    startTimer ((int) (nextRepeat - now));

    // Last: a click may take the button off the screen or delete it.
    internalClickCallback (juce::ModifierKeys::currentModifiers);
}

void ZRRepeatingIconButton::timerCallback()
{
    repeatIfDue();
}
