#pragma once

#include <JuceHeader.h>

/** Small drawing steps the look-and-feel classes share. */
namespace ZRLookDrawing
{
/** Restricts further drawing to a rectangle with all four corners rounded. */
inline void clipToRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    juce::Path path;
    path.addRoundedRectangle (area, cornerSize);
    g.reduceClipRegion (path);
}

/** Draws a registry image into an area; a missing image draws nothing. */
inline void drawImage (juce::Graphics& g, const juce::Drawable* image, juce::Rectangle<float> area,
                       juce::RectanglePlacement placement, float opacity)
{
    if (image != nullptr)
        image->drawWithin (g, area, placement, opacity);
}

/** The rectangle's width or height, never below 0. */
inline float nonNegative (float value) noexcept { return juce::jmax (0.0f, value); }
} // namespace ZRLookDrawing
