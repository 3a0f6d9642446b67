#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookTestHelpers.h"

#include <cstdlib>

// Painting the looks into images and probing them. LUMENFOLD_SNAPSHOT_DIR=folder
// writes every image as a PNG to look at.

namespace lumenfold::test
{
inline const juce::Colour snapshotBackground { 0xff102030 };
inline const juce::Colour snapshotMain { 0xff00f0ff };

/** The looks' drawings are small: kept snapshots are this many times enlarged. */
inline constexpr int snapshotEnlargement = 4;

/** Every channel within tolerance, alpha included. */
inline ::testing::AssertionResult isNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toString() << " is not near " << expected.toString();
}

inline int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    auto most = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());

    return most;
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    for (auto y = 0; y < a.getHeight(); ++y)
        for (auto x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

template <typename Draw>
juce::Image paintSnapshot (int width, int height, const juce::String& name, Draw&& draw)
{
    auto image = blankImage (width, height);

    {
        juce::Graphics g (image);
        draw (g);
    }

    keepSnapshot (image, name, snapshotEnlargement);
    return image;
}
} // namespace lumenfold::test
