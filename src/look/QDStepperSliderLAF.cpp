/*
 * Turns a slider into a text box by drawing no track or thumb and supplying its own label class
 * for the value. The slider asks createSliderTextBox for the box, and the box creates a text
 * editor when editing begins. The box keeps a pointer back to the look and reads the fill and
 * caret colours through it when they are needed, whereas the typed-text colour is copied into the
 * box when it is made.
 */
#include "look/QDStepperSliderLAF.h"

#include "look/ZRFonts.h"
#include "look/ZRLookDrawing.h"

using ZRLookDrawing::nonNegative;

QDStepperSliderLAF::QDStepperSliderLAF() = default;

QDStepperSliderLAF::~QDStepperSliderLAF() = default;

juce::Font QDStepperSliderLAF::getLabelFont (juce::Label& label)
{
    // At the default 77 percent, a label 20 high gets a font height of 15.4.
    return ZRFonts::medium (fontHeightPercent * 0.01f * (float) label.getHeight());
}

void QDStepperSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Deliberately left clipped: the clip holds for the rest of the slider's
    // own painting, and the framework restores it before the children.
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    ZRLookDrawing::clipToRoundedRectangle (g, { 0.5f, 0.5f, nonNegative (w - 1.0f), nonNegative (h - 1.0f) }, 2.0f);
}

juce::Label* QDStepperSliderLAF::createSliderTextBox (juce::Slider& slider)
{
    // The slider that asked for the box takes ownership of it.
    auto* box = new StepperSliderTextBox (*this);

    // The slider applies its own editability afterwards.
    box->setEditable (true, false, false);

    box->setJustificationType (juce::Justification::centred);
    box->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    const auto none = juce::Colours::transparentBlack;
    box->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setColour (juce::Label::backgroundColourId, none);
    box->setColour (juce::Label::outlineColourId, none);
    box->setColour (juce::TextEditor::backgroundColourId, none);
    // Label passes its TextEditor colours on to the editor it creates, so these take effect while
    // typing; the idle text uses the slider's own colour above.
    box->setColour (juce::TextEditor::textColourId, mainColour);
    box->setColour (juce::TextEditor::highlightedTextColourId, mainColour);
    box->setColour (juce::TextEditor::shadowColourId, none);

    // The value text is never squashed.
    box->setMinimumHorizontalScale (1.0f);
    box->setColour (juce::Label::outlineWhenEditingColourId, none);

    return box;
}

//==============================================================================
QDStepperSliderLAF::StepperSliderTextBox::StepperSliderTextBox (QDStepperSliderLAF& look)
    : juce::Label ({}, {}),
      ownerLook (&look)
{
}

QDStepperSliderLAF::StepperSliderTextBox::~StepperSliderTextBox() = default;

// The base class would pass the wheel on to the parent, so the empty body is what stops it.
void QDStepperSliderLAF::StepperSliderTextBox::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}

void QDStepperSliderLAF::StepperSliderTextBox::paint (juce::Graphics& g)
{
    if (! isBeingEdited())
    {
        juce::Label::paint (g);
        return;
    }

    const auto w = getWidth();
    const auto h = getHeight();
    // For a box of 100 by 20, t is 24 and the fill covers x 29 to 95 and y 5 to 15. A box too
    // narrow for the strip gets a width of 0.
    const auto t = (int) (1.2f * (float) h);

    g.setColour (ownerLook->backgroundColour);
    g.fillRect (5 + t, 5, juce::jmax (0, juce::jmax (0, w - 10) - t), juce::jmax (0, h - 10));
}

void QDStepperSliderLAF::StepperSliderTextBox::resized()
{
    // There is an editor just while the value is being edited; otherwise the pointer is null.
    if (auto* editor = getCurrentTextEditor())
        editor->setBounds (getLocalBounds());
}

juce::TextEditor* QDStepperSliderLAF::StepperSliderTextBox::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setJustification (juce::Justification::centred);
    editor->setPopupMenuEnabled (false);
    editor->setIndents (0, 0);
    editor->setColour (juce::CaretComponent::caretColourId, ownerLook->mainColour);
    return editor;
}
