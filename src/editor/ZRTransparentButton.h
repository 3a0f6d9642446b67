#pragma once

#include <JuceHeader.h>

//==============================================================================
/** An invisible click area: a button with an empty name and the pointing-hand
    cursor that draws nothing, laid over text its owner paints. */
class ZRTransparentButton : public juce::Button
{
public:
    ZRTransparentButton();

    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTransparentButton)
};
