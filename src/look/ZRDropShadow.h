#pragma once

#include <JuceHeader.h>

#include <array>
#include <cstdint>

/**
    A soft shadow or glow around a path: the path is rendered into a mask,
    blurred with Stack Blur and painted in the shadow's colour. Same fields and
    geometry as juce::DropShadow, but the blur's cost per pixel does not grow
    with the radius.

    Owners keep one as a member, fix radius and offset once and set the colour
    before each draw.
*/
struct ZRDropShadow
{
    /** The shadow's colour and its greatest opacity. */
    juce::Colour colour;

    /** Blur radius in pixels; the blur itself is limited to 2..254, the margin
        around the path is always radius + 1. */
    int radius = 4;

    /** Where the shadow sits relative to the path. */
    juce::Point<int> offset;

    /** Paints the shadow of a path given in the context's coordinates. The path
        itself is not filled. Only the clip's share (plus the margin) is blurred. */
    void drawForPath (juce::Graphics& g, const juce::Path& path) const;

    //==============================================================================
    static constexpr int minBlurRadius = 2;
    static constexpr int maxBlurRadius = 254;

    /** Blurs a single-channel image in place: every row, then every column. The
        edges are extended with the edge pixel. Exposed for the tests. */
    static void blur (juce::Image& mask, int blurRadius);

    /** Multiplier and shift that divide the weighted sum of radius r by (r + 1)². */
    static const std::array<uint16_t, 255> stackblurMul;
    static const std::array<uint8_t, 255> stackblurShr;
};
