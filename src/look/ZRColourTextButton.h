#pragma once

#include <JuceHeader.h>

/**
    A text button of the look bar. It paints itself in the fixed main colour,
    whatever the look, with a thin separator line at its left edge and, when
    drawRightLine is set, another at its right edge.
*/
class ZRColourTextButton : public juce::TextButton
{
public:
    /** No right line and the pointing-hand cursor. */
    ZRColourTextButton();

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** True when the text is set in two lines: when its width, rounded up,
        needs 85 % of the button's width or more. */
    bool needsTwoLines() const;

    /** The font the text is set in: bold, half the button's height. */
    juce::Font getTextFont() const;

    /** Draw a separator line at the right edge as well. */
    bool drawRightLine = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColourTextButton)
};
