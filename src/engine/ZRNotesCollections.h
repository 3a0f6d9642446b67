#pragma once

#include <JuceHeader.h>

/**
    A note collection: a name and the repeating pattern of semitone offsets above
    the low end of the note range from which the steps' notes are built. Offsets
    start at 0 and may exceed 11.
*/
struct ZRNotesCollections
{
    /** The name shown to the user. */
    juce::String name;

    /** Semitone offsets above the low end of the note range. */
    juce::Array<int> intervals;
};
