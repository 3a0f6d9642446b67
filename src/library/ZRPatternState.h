#pragma once

#include <JuceHeader.h>

/** The state of one of the eight pattern slots of a preset. */
struct ZRPatternState
{
    /** The slot number, 0 to 7. */
    juce::uint8 index = 0;

    /** The slot holds a stored pattern. */
    bool occupied = false;
};
