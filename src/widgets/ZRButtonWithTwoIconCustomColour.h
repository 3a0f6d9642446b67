#pragma once

#include "widgets/ZRButtonWithOneIconCustomColour.h"

/**
    An icon button with one image for the on state and another for the off
    state, both in iconColour. The inherited main and off colours and
    colourFollowsToggle do not affect it.

    It draws only when both icons exist, so an empty or unknown off image name
    gives a blank button. A disabled button (or one inside a disabled parent)
    draws at 40 % opacity.
*/
class ZRButtonWithTwoIconCustomColour : public ZRButtonWithOneIconCustomColour
{
public:
    ZRButtonWithTwoIconCustomColour (const juce::String& onImageName, const juce::String& offImageName);

    /** Stores the colour of both icons and rebuilds them, only when it changes. */
    void setIconColour (juce::Colour colour);

    void updateColour() override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    //==============================================================================
    juce::Colour iconColour;

    /** The off-state icon; the inherited icon is the on-state one. */
    std::unique_ptr<juce::Drawable> offIcon;

    juce::String offImageName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRButtonWithTwoIconCustomColour)
};
