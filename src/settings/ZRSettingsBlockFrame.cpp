/*
 * Draws the common background and outline of a settings block, keeping no state between calls.
 */
#include "settings/ZRSettingsBlockFrame.h"

void ZRSettingsBlockFrame::paint (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour background, juce::Colour main)
{
    g.setColour (background);
    g.fillRect (area);

    const auto bounds = area.toFloat();
    const auto corner = 0.015f * bounds.getWidth();

    juce::Path outline;
    outline.addRoundedRectangle (bounds, corner);

    // Ends the clip with this call, so what the caller draws next is not cut to the rounded shape.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outline);
    g.setColour (main);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
