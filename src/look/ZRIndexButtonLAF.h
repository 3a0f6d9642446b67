#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    The look of a trigger-bar row's number button: the number inside a ring
    that fills while the bar is on, the number then in the background colour.

    The ring is 90 % of the button's smaller side and centred; the number is
    semi-bold at fontPercentage of the button's height.
*/
class ZRIndexButtonLAF : public ZRFittedTextLAF
{
public:
    ZRIndexButtonLAF();
    ~ZRIndexButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The ring of a button of the given size. */
    static juce::Rectangle<float> ringArea (float width, float height) noexcept;

    /** Number height in percent of the button's height. */
    float fontPercentage = 40.0f;

    juce::Colour backgroundColour { ZRColours::background };
    juce::Colour mainColour { ZRColours::mainColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRIndexButtonLAF)
};
