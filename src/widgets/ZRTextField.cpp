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
    setBorder ({ 0, leftMargin, 0, rightMargin });
    fitFont();
}

juce::Rectangle<int> ZRTextField::getPlaceholderBox() const
{
    return getLocalBounds().withTrimmedLeft (leftMargin).withTrimmedRight (rightMargin);
}

void ZRTextField::paintOverChildren (juce::Graphics& g)
{
    const auto placeholder = getTextToShowWhenEmpty();

    if (placeholder.isNotEmpty() && ! hasKeyboardFocus (false) && getTotalNumChars() == 0)
    {
        g.setColour (placeholderColour);
        ZRTextFit::draw (g, placeholder, getFont(), getPlaceholderBox(), getJustificationType());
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

    // One line in the width the text has; the framework adds a pixel or two
    // around the text, so the line keeps a little room.
    const auto width = (float) juce::jmax (0, getWidth() - leftMargin - rightMargin - 4);
    const auto text = getText();

    auto font = largestFont;

    while (font.getHeight() > ZRTextFit::smallestFontHeight && ZRTextFit::lineWidth (font, text) > width)
        font = font.withHeight (juce::jmax (ZRTextFit::smallestFontHeight, font.getHeight() * 0.95f));

    if (font == getFont())
        return;

    setFont (font);
    applyFontToAllText (font);
}
