#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    How well a text colour reads on a background, measured as the ratio of
    their relative luminances (the measure of the Web Content Accessibility
    Guidelines, from 1:1 for equal colours to 21:1 for black on white), and
    the faintest shade of a look's colour that still reads.

    A look's own colours are the user's choice, so a text dimmed by a fixed
    alpha can vanish into one background while it reads well on another;
    texts that must be read ask here for their alpha instead.
*/
class ZRContrast
{
public:
    /** The smallest ratio at which ordinary text counts as readable. */
    static constexpr double readableRatio = 4.5;

    /** The relative luminance of an opaque colour, 0 (black) to 1 (white). */
    static double luminance (juce::Colour colour) noexcept;

    /** The contrast ratio of two colours, each taken as opaque: 1 to 21. */
    static double ratio (juce::Colour a, juce::Colour b) noexcept;

    /** The text colour at the alpha it prefers, or at a higher one, up to
        fully opaque, as far as it takes to reach minimumRatio on the
        (opaque) background. When even the opaque colour falls short, that
        is what the look has: the opaque colour is returned. */
    static juce::Colour readableOn (juce::Colour background, juce::Colour text, float preferredAlpha,
                                    double minimumRatio = readableRatio);

private:
    ZRContrast() = delete;
};
