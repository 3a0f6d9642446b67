#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The framework's look with every label and text button text set through
    ZRTextFit: broken between words and made smaller where the box asks for it,
    never squeezed, cut or shortened with an ellipsis. Every look of the
    interface derives from it, so no stock component draws a text any other way.
*/
class ZRFittedTextLAF : public juce::LookAndFeel_V4
{
public:
    ZRFittedTextLAF();
    ~ZRFittedTextLAF() override;

    /** The background, the text in getLabelFont inside the border, and the
        outline, in the label's colours. A label being edited shows its editor
        instead of the text. A label of a ZRLabelGroup is set at the height
        its group shares. */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The text in getTextButtonFont, in the button's text colour, inside a
        margin of a few pixels that follows the connected edges. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRFittedTextLAF)
};
