#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

/**
    The look of the colour picker: the framework's dark look, with every label
    set in the embedded regular typeface and slider text boxes that edit in
    place without reacting to the mouse wheel. The sliders, the colour square
    and the hue strip keep the framework's drawing.
*/
class ZRColourSelectorLAF : public ZRFittedTextLAF
{
public:
    //==============================================================================
    /** The text box of a slider in the picker. */
    class StepperSliderTextBox : public juce::Label
    {
    public:
        StepperSliderTextBox() = default;

        /** Ignores the wheel: scrolling over the picker must not change a value
            the user did not point at, nor reach the slider behind the box. */
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

        /** While editing, the whole box shows the fixed background behind the editor. */
        void paint (juce::Graphics& g) override;

        /** The editor takes the whole box. */
        void resized() override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperSliderTextBox)
    };

    //==============================================================================
    ZRColourSelectorLAF() = default;

    /** The embedded regular typeface, whatever font is asked for. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** The regular font at 60 % of the label's height. */
    juce::Font getLabelFont (juce::Label& label) override;

    /** A StepperSliderTextBox in the slider's text colour, editable on a single
        click. */
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRColourSelectorLAF)
};
