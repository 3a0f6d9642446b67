#pragma once

#include <JuceHeader.h>

#include <memory>

/**
    A recoloured copy of one embedded icon, for panels that paint the icon
    themselves. Starts black and empty: the first updateColour with another
    colour builds the drawable. The owner repaints after a change.
*/
struct ZRDrawableWithColour
{
    /** Rebuilds drawable from the registry image in the new colour; nothing
        when the colour is the one already held. drawable stays empty when the
        registry has no such image. */
    void updateColour (juce::Colour newColour);

    juce::String imageName;
    juce::Colour colour { juce::Colours::black };
    std::unique_ptr<juce::Drawable> drawable;
};
