#pragma once

#include <JuceHeader.h>

#include <array>

#include "look/ZRDestinationsColours.h"

//==============================================================================
/**
    How a random look follows from one base colour: the background takes the
    base itself, the main and notes colours its complement, kept saturated,
    pulled away from the base's brightness so they stand out against it, and
    turned apart from each other by a tenth of the colour wheel.

    Everything but drawing the base is a pure function, so a drawn base can be
    replaced and the look checked exactly.
*/
class ZRRandomLook
{
public:
    /** Colours in destination order. */
    using Colours = std::array<juce::Colour, numDestinationsColours>;

    /** Per destination, whether a random look may change it. */
    using Permissions = std::array<bool, numDestinationsColours>;

    /** The look made from base: the permitted destinations change, the others
        keep their colour in current. */
    static Colours make (juce::Colour base, const Colours& current, const Permissions& permissions);

    /** The colour the main and notes destinations get from base before their
        own rotation through the hue by finalRotation (0, 0.1 and 0.2 of a turn). */
    static juce::Colour derivedColour (juce::Colour base, float finalRotation);

    /** An opaque colour with uniformly random red, green and blue, each drawn
        from a freshly seeded generator. */
    static juce::Colour drawBaseColour();

private:
    ZRRandomLook() = delete;
};
