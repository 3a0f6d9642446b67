#pragma once

#include <JuceHeader.h>

#include <vector>

//==============================================================================
/**
    Cuts a row into equal slices for the small button rows of the main panel.
    The slices are computed in floating point and only their edges are rounded
    to whole pixels, so neighbours always meet and the row keeps its width.
*/
struct ZREvenSlices
{
    /** count slices of a row that starts at x and is rowWidth wide, each of the
        full height: slice i spans x + i * s to x + (i + 1) * s with
        s = rowWidth / count (0 for a negative row), cut short where the row
        ends, both edges rounded to the nearest pixel. */
    static std::vector<juce::Rectangle<int>> slice (float x, float rowWidth, int height, int count);

    /** The slices of a whole component of the given width. */
    static std::vector<juce::Rectangle<int>> slice (int width, int height, int count)
    {
        return slice (0.0f, (float) width, height, count);
    }
};
