/*
 * Supplies the fonts and the slider text boxes for the colour picker's controls. A slider gets its
 * box from createSliderTextBox, and the box builds a centred editor when the user starts typing.
 * Until then the box paints as an ordinary label, with its font sized by getLabelFont.
 */
#include "look/ZRColourSelectorLAF.h"

#include "look/ZRColours.h"
#include "look/ZRFonts.h"

//==============================================================================
void ZRColourSelectorLAF::StepperSliderTextBox::paint (juce::Graphics& g)
{
    if (isBeingEdited())
    {
        g.fillAll (ZRColours::background);
        return;
    }

    juce::Label::paint (g);
}

void ZRColourSelectorLAF::StepperSliderTextBox::resized()
{
    if (auto* editor = getCurrentTextEditor())
        editor->setBounds (getLocalBounds());
}

juce::TextEditor* ZRColourSelectorLAF::StepperSliderTextBox::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setJustification (juce::Justification::centred);
    // Keeps the left indent the editor already has and removes the top one.
    editor->setIndents (editor->getLeftIndent(), 0);
    editor->setColour (juce::CaretComponent::caretColourId, ZRColours::mainColour);
    return editor;
}

//==============================================================================
juce::Typeface::Ptr ZRColourSelectorLAF::getTypefaceForFont (const juce::Font& font)
{
    // Just the height of the requested font is carried over, so a request for bold also gets the
    // regular face.
    const auto regular = ZRFonts::regular (font.getHeight());

    // A regular font without a typeface of its own stands for the system's
    // default one, which would bring the framework back here for it.
    if (regular.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        return juce::LookAndFeel_V4::getTypefaceForFont (font);

    return regular.getTypefacePtr();
}

juce::Font ZRColourSelectorLAF::getLabelFont (juce::Label& label)
{
    return ZRFonts::regular (0.6f * (float) label.getHeight());
}

juce::Label* ZRColourSelectorLAF::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the returned box.
    auto* box = new StepperSliderTextBox();
    box->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setJustificationType (juce::Justification::centred);
    box->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    // The last argument is false, so typed text is kept when the editor loses focus.
    box->setEditable (true, true, false);
    box->setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    return box;
}
