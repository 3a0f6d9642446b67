#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    Labels whose semi-bold font scales with their height, with no outlines.

    The constructor gives the label text colour id the main colour; owners that
    change mainColour later set the id to the same colour themselves.
*/
class ZRLabelLAF : public ZRFittedTextLAF
{
public:
    ZRLabelLAF();
    ~ZRLabelLAF() override;

    juce::Font getLabelFont (juce::Label&) override;

    /** Font height in percent of the label's height. */
    float fontHeightPercent = 40.0f;

    /** The text colour the constructor gives the label text colour id. */
    juce::Colour mainColour { ZRColours::mainColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLabelLAF)
};
