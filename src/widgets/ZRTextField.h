#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    A one-line text field whose words always read whole: a typed text too wide
    for the field is set in a smaller font rather than scrolled out of sight,
    and the text shown while the field is empty is set through ZRTextFit, so
    it is never cut or shortened with an ellipsis.

    Room can be kept free at the ends (for a button laid over the field): the
    text and the empty field's text stay clear of it.
*/
class ZRTextField : public juce::TextEditor,
                    private juce::TextEditor::Listener
{
public:
    ZRTextField();
    ~ZRTextField() override;

    /** Sets the text as the framework's field does and fits the font to it.
        It hides the framework's function, which tells no one of a text set
        without a change message: call it through this class. */
    void setText (const juce::String& newText, bool sendTextChangeMessage = true);

    /** The text shown while the field is empty and unfocused, in the colour given. */
    void setPlaceholder (const juce::String& text, juce::Colour colour);

    /** The colour of the text shown while the field is empty. */
    juce::Colour getPlaceholderColour() const noexcept { return placeholderColour; }

    /** The largest font the field's text is set in; a text too wide for it
        gets a smaller one of the same face. */
    void setLargestFont (const juce::Font& font);

    /** Keeps this many pixels free at the field's left and right ends. */
    void setEndMargins (int left, int right);

    /** The box the text shown while the field is empty is set in. */
    juce::Rectangle<int> getPlaceholderBox() const;

    void paintOverChildren (juce::Graphics&) override;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void fitFont();

    juce::Colour placeholderColour;
    juce::Font largestFont;
    int leftMargin = 0, rightMargin = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTextField)
};
