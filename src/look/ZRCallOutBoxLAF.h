#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

/**
    The look of the call-out box that holds the colour picker: the box is
    always drawn in the fixed factory colours, so the picker stays legible
    while the user turns the look into something unreadable.
*/
class ZRCallOutBoxLAF : public ZRFittedTextLAF
{
public:
    ZRCallOutBoxLAF() = default;

    /** Fills the box's outline with the fixed background and strokes it with
        the fixed main colour; the framework's cached shadow image is not used. */
    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                   const juce::Path& outline, juce::Image& cachedImage) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRCallOutBoxLAF)
};
