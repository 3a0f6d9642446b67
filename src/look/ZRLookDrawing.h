#pragma once

#include <JuceHeader.h>

#include "look/ZRImages.h"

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
/** A popup menu's face: the background with a one-pixel frame in the main colour. */
inline void drawMenuBackground (juce::Graphics& g, int width, int height, juce::Colour background, juce::Colour main)
{
    g.fillAll (background);
    g.setColour (main);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

/** A menu separator: a half-pixel rule across the item's middle. */
inline void drawMenuSeparator (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour main)
{
    g.setColour (main.withAlpha ((juce::uint8) 0x26));
    g.fillRect (area.getX(), area.getY() + (area.getHeight() - 0.5f) * 0.5f, area.getWidth(), 0.5f);
}

/** Keeps an item's drawing inside its face, 5 px in from every edge with 5 px corners. */
inline void clipToMenuItem (juce::Graphics& g, juce::Rectangle<float> area)
{
    clipToRoundedRectangle (g, { area.getX() + 5.0f, area.getY() + 5.0f,
                                 nonNegative (area.getWidth() - 10.0f), nonNegative (area.getHeight() - 10.0f) }, 5.0f);
}

/** The arrow at the right end of an item that opens a submenu. */
inline void drawSubMenuArrow (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto side = nonNegative (0.3f * area.getHeight());
    drawImage (g, ZRImages::get ("arrow_right_on"),
               { area.getRight() - side - 0.08f * area.getWidth(), area.getY() + 0.35f * area.getHeight(), side, side },
               juce::RectanglePlacement::centred, 1.0f);
}
} // namespace ZRLookDrawing
