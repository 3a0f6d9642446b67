#pragma once

#include <JuceHeader.h>

/**
    A scale: a name and the pitch classes it allows, in semitones above the root
    note (0 to 11). A scale named exactly "Custom" holds pitch classes above C.

    The built-in scales rise strictly from 0; a scale read from a stored state or
    edited interval by interval keeps the order in which its values were stored or
    added.
*/
struct ZRScaleType
{
    /** The name shown to the user. */
    juce::String name;

    /** Pitch classes above the root note. */
    juce::Array<int> intervals;
};
