#pragma once

#include <JuceHeader.h>

/**
    A toggling text button filled with a radial gradient that runs from the
    look's background colour in the middle to the main colour at the edges.
    The fill is stronger while the button is on or pressed; the text is dimmed
    while it is off.

    Owners set the text, radio group and colours, and switch ignoreContextClicks
    on where the panel around the button opens a context menu.
*/
class ZRRadialGradientTextButton : public juce::Button
{
public:
    ZRRadialGradientTextButton();
    ~ZRRadialGradientTextButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    //==============================================================================
    /** Skip the background fill or outline. */
    bool hideBackground = false;

    /** Middle of the gradient, the background, and the colour the edge is mixed
        towards. */
    juce::Colour backgroundColour;

    /** Text colour and edge of the gradient. */
    juce::Colour mainColour;

    /** Drop right-button and ctrl presses and releases. */
    bool ignoreContextClicks = false;

    /** Corner radius in percent of the filled area's height. */
    float cornerPercent = 3.0f;

    /** Text margin on the left and on the right, in pixels. */
    int textMarginX = 0;

    /** Fill the gradient also while the button is off. */
    bool alwaysFilled = true;

    /** Text height in percent of the button's height. */
    float textHeightPercent = 32.308498f;

    /** The text takes at most this many lines inside the face; the font goes
        down where they do not hold it. */
    static constexpr int maxTextLines = 2;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRRadialGradientTextButton)
};
