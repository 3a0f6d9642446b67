#pragma once

#include <JuceHeader.h>

#include <memory>

#include "widgets/ZRButtonWithOneIconCustomColour.h"

/**
    A swatch of the look bar: the destination's title beside a dot in the
    destination's colour, with the destination's reset button at its left end.

    The swatch draws in the fixed factory colours so it stays legible whatever
    the look; only the dot shows the look. Right-button and ctrl presses are
    left to the panels that listen to it, for the context menu.
*/
class ZRColourButton : public juce::Button
{
public:
    /** Named and labelled with the destination's title. */
    explicit ZRColourButton (const juce::String& title);
    ~ZRColourButton() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void resized() override;

    /** Where the dot is drawn, for a swatch of the given size. */
    static juce::Rectangle<float> dotArea (float width, float height) noexcept;

    //==============================================================================
    /** Drop right-button and ctrl presses and releases. */
    bool ignoreContextClicks = true;

    /** The destination's colour made opaque; set by the bar when the look changes. */
    juce::Colour swatchColour;

    /** Puts the destination's default colour back; the bar sets its click. */
    std::unique_ptr<ZRButtonWithOneIconCustomColour> resetButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColourButton)
};
