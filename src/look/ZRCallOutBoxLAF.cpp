#include "look/ZRCallOutBoxLAF.h"

#include "look/ZRColours.h"

void ZRCallOutBoxLAF::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g,
                                                const juce::Path& outline, juce::Image&)
{
    g.reduceClipRegion (outline);
    g.fillAll (ZRColours::background);

    // Within the reduced clip only the inner half of the stroke shows.
    g.setColour (ZRColours::mainColour);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
