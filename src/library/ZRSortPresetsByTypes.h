#pragma once

#include <JuceHeader.h>

/**
    The key the preset list is sorted by. Stored in one byte, and as its number
    ("sortPresetsByType") in saved states.
*/
enum ZRSortPresetsByTypes : juce::uint8
{
    byName = 0,
    byAuthor = 1,
    byRootNote = 2,
    byScale = 3,
    byFavorite = 4
};

/** The number of ZRSortPresetsByTypes values. */
inline constexpr int numSortPresetsByTypes = 5;
