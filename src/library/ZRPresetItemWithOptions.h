#pragma once

#include <JuceHeader.h>

/** One entry of the preset list: what the list shows of one preset file. */
struct ZRPresetItemWithOptions
{
    /** The file name without its extension. */
    juce::String name;

    /** The preset file's "author". */
    juce::String author;

    /** The name of the preset's scale, "Custom" for the custom scale, empty
        for an index that names no scale. */
    juce::String scaleName;

    /** The name of the preset's root note; empty for a number outside 0..11. */
    juce::String rootNoteName;

    /** The preset file's "favorite" mark. */
    bool favorite = false;
};
