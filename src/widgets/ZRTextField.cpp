#include "widgets/ZRTextField.h"

#include "look/ZRTextFit.h"

ZRTextField::ZRTextField()
{
    setMultiLine (false);
    addListener (this);
}

ZRTextField::~ZRTextField()
{
    removeListener (this);
}

void ZRTextField::setText (const juce::String& newText, bool sendTextChangeMessage)
{
    juce::TextEditor::setText (newText, sendTextChangeMessage);
    fitFont();
}

void ZRTextField::setPlaceholder (const juce::String& text, juce::Colour colour)
{
    placeholderColour = colour;

    // Kept in the framework's field too, which only stores it: the drawing is
    // this class's own.
    setTextToShowWhenEmpty (text, colour);
    repaint();
}

void ZRTextField::setLargestFont (const juce::Font& font)
{
    largestFont = font;
    fitFont();
}

void ZRTextField::setEndMargins (int left, int right)
{
    leftMargin = juce::jmax (0, left);
    rightMargin = juce::jmax (0, right);
    setBorder ({0, leftMargin, 0, rightMargin});
    fitFont();
}

juce::Rectangle<int> ZRTextField::getPlaceholderBox() const
{
    return getLocalBounds().withTrimmedLeft (leftMargin).withTrimmedRight (rightMargin);
}

void ZRTextField::paintOverChildren (juce::Graphics& g)
{
    const auto placeholder = getTextToShowWhenEmpty();

    if (placeholder.isNotEmpty() && !hasKeyboardFocus (false) && getTotalNumChars() == 0)
    {
        g.setColour (placeholderColour);
        // From the largest font: a long text typed before may have left the
        // field's own font smaller.
        const auto font = largestFont.getHeight() > 0.0f ? largestFont : getFont();
        ZRTextFit::draw (g, placeholder, font, getPlaceholderBox(), getJustificationType());
    }

    getLookAndFeel().drawTextEditorOutline (g, getWidth(), getHeight(), *this);
}

void ZRTextField::textEditorTextChanged (juce::TextEditor&)
{
    fitFont();
}

void ZRTextField::fitFont()
{
    if (largestFont.getHeight() <= 0.0f)
        return;

    // The framework scrolls a one-line field as soon as the caret after the
    // text comes within 10 pixels of the right edge; centred, that leaves the
    // text 20 pixels less than the width it has.
    const auto room = (float) (getWidth() - leftMargin - rightMargin - 20);
    const auto text = getText();
    auto font = largestFont;

    while (font.getHeight() > ZRTextFit::smallestFontHeight && ZRTextFit::lineWidth (font, text) > room)
        font = font.withHeight (juce::jmax (ZRTextFit::smallestFontHeight, font.getHeight() * 0.95f));

    setFont (font);
    applyFontToAllText (font);
}
