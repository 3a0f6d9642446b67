#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    Round toggle buttons: a ring with a dot when on, and a soft glow with a
    half-strength dot while the mouse is over the button or presses it. A button
    wider than high draws a pill.
*/
class ZRCircleButtonLAF : public ZRFittedTextLAF
{
public:
    ZRCircleButtonLAF();
    ~ZRCircleButtonLAF() override;

    /** Reads the button's own state; the flags and the colour passed are not used. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Inside of the circle. */
    juce::Colour backgroundColour { ZRColours::background };

    /** Glow, ring and dot. */
    juce::Colour mainColour { ZRColours::mainColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRCircleButtonLAF)
};
