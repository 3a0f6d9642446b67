#pragma once

#include <JuceHeader.h>

#include "look/ZRColours.h"

class ZRManager;

//==============================================================================
/**
    The preset bar in the middle of the header: the current preset's name, the
    previous, next and random arrows. The header owns it, lays it out and hands
    it its two colours on every look change, each followed by updateColour().

    Its controls come with the bar's own change, which keeps this interface.
*/
class ZRPresetController : public juce::Component
{
public:
    explicit ZRPresetController (ZRManager& manager);
    ~ZRPresetController() override;

    /** Pushes mainColour and backgroundColour into the bar's controls. */
    void updateColour();

    juce::Colour backgroundColour { ZRColours::background };
    juce::Colour mainColour { ZRColours::mainColour };

private:
    ZRManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRPresetController)
};
