#pragma once

#include <JuceHeader.h>

#include "look/ZRFittedTextLAF.h"

#include "look/ZRColours.h"

//==============================================================================
/**
    Sliders shown as an editable value text only: no track and no thumb. The
    value is typed into the slider's text box, which fills a box behind the text
    while it is being edited and ignores the mouse wheel.
*/
class QDStepperSliderLAF : public ZRFittedTextLAF
{
public:
    //==============================================================================
    /** The value text box of a slider with this look. */
    class StepperSliderTextBox : public juce::Label
    {
    public:
        explicit StepperSliderTextBox (QDStepperSliderLAF& look);
        ~StepperSliderTextBox() override;

        /** Does nothing: the wheel neither changes the value nor reaches the slider. */
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

        /** While editing, fills the box inset by 5, with a clear strip of 1.2
            times the height at the left; otherwise draws as a label. */
        void paint (juce::Graphics&) override;

        /** The editor takes the whole box. */
        void resized() override;

        /** Centred, no popup menu, no indents and a caret in the look's main colour. */
        juce::TextEditor* createEditorComponent() override;

        /** The look that made this box; it outlives the box. */
        QDStepperSliderLAF* ownerLook;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperSliderTextBox)
    };

    //==============================================================================
    QDStepperSliderLAF();
    ~QDStepperSliderLAF() override;

    /** The value text, in the medium face. */
    juce::Font getLabelFont (juce::Label&) override;

    /** Draws nothing; clips the slider's own painting to a rounded box. */
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;

    juce::Label* createSliderTextBox (juce::Slider&) override;

    //==============================================================================
    /** Value text height in percent of the text box's height. */
    float fontHeightPercent = 77.0f;

    /** Fill behind the value while it is being typed. */
    juce::Colour backgroundColour { ZRColours::background };

    /** Typed text, selected text and caret. */
    juce::Colour mainColour { ZRColours::mainColour };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QDStepperSliderLAF)
};
