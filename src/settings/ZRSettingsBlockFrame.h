#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The face every block of the settings window shares: filled with the
    background colour, with a thin outline in the main colour whose corners are
    rounded by 1.5 % of the block's width.
*/
struct ZRSettingsBlockFrame
{
    /** Fills area, then strokes its rounded outline 1 px thick inside a clip of
        the same shape, so only the inner half of the stroke shows. */
    static void paint (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour background, juce::Colour main);
};
