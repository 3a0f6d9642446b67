#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    Text buttons with coloured text, an optional rounded outline with a fill
    while toggled, and an optional sort-direction arrow on a toggled button.

    The arrow points down while the button's component property "invertList"
    is true or missing and up while it is false.
*/
class ZRTextButtonLAF : public ZRFittedTextLAF
{
public:
    ZRTextButtonLAF();
    ~ZRTextButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    /** A text narrower than the button is set at 0.7 of the button's width, so
        a single letter fills a small square toggle. */
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The registry image a toggled sort button shows. */
    static juce::String getSortArrowImageName (juce::Button&);

    //==============================================================================
    /** Text height in percent of the button's height. */
    float fontHeightPercent = 40.0f;

    /** A toggled button shows a sort-direction arrow. */
    bool showsSortArrow = false;

    /** The button gets a rounded outline and a toggled fill. */
    bool drawsOutline = false;

    /** Outline, fill and text of a button that is on or pressed. */
    juce::Colour onColour { ZRColours::mainColour };

    /** Red, green and blue of the text of a button that is off; its alpha is not used. */
    juce::Colour offColour { ZRColours::mainColour.withAlpha ((juce::uint8) 0x80) };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTextButtonLAF)
};
