#pragma once

#include <JuceHeader.h>

/**
    The four places of the look that carry a colour of their own. Stored in one
    byte; the numbers are also the "colourType" suffixes of saved states.
*/
enum ZRDestinationsColours : juce::uint8
{
    backgroundDestination = 0,  /**< the editor's background */
    mainDestination = 1,        /**< text, frames and controls */
    centerNotesDestination = 2, /**< the steps near the centre of the orbit view */
    outerNotesDestination = 3   /**< the steps on the outer orbits */
};

/** The number of ZRDestinationsColours values. */
inline constexpr int numDestinationsColours = 4;
