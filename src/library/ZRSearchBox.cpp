/*
 * Reports the user's search text through one callback and draws everything in a single colour. The
 * constructor builds the field and the clear button, then calls setMainColour, which colours them
 * and loads the magnifier. The left square, as wide as the box is high, stays free of children,
 * and paint draws the magnifier there.
 */
#include "library/ZRSearchBox.h"

#include "library/ZRTextFilter.h"
#include "look/ZRFonts.h"
#include "look/ZRImages.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

ZRSearchBox::ZRSearchBox()
{
    textEditor = std::make_unique<ZRTextField>();
    textEditor->setMultiLine (false);
    textEditor->setJustification (juce::Justification::centredLeft);
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor->setWhitespaceUnderlined (false);
    // The true argument hands the filter to the editor, which deletes it.
    textEditor->setInputFilter (new ZRTextFilter (searchCharacters), true);
    textEditor->onTextChange = [this]
    {
        if (onSearchTextChanged)
            onSearchTextChanged (textEditor->getText());
    };
    addAndMakeVisible (*textEditor);

    clearButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("close");
    clearButton->iconInsetPercent = 35.0f;
    clearButton->onAlpha = 0.5f;
    clearButton->offAlpha = 1.0f;
    clearButton->onClick = [this]
    { clearText(); };
    // Added after the field, so it lies in front and gets the clicks where the two overlap.
    addAndMakeVisible (*clearButton);

    // Comes last because setMainColour dereferences both children.
    setMainColour (mainColour);
}

// Defined here because unique_ptr needs the button's complete class to delete it, and the header
// only forward-declares that class.
ZRSearchBox::~ZRSearchBox() = default;

void ZRSearchBox::clearText()
{
    // clear() empties the text and its undo history without posting the
    // editor's own change message, so the callback runs once, here.
    textEditor->clear();
    textEditor->repaint();

    if (onSearchTextChanged)
        onSearchTextChanged (textEditor->getText());
}

void ZRSearchBox::setText (const juce::String& text)
{
    textEditor->setText (text, false);
}

void ZRSearchBox::setMainColour (juce::Colour colour)
{
    mainColour = colour;

    textEditor->setColour (juce::TextEditor::textColourId, mainColour);
    textEditor->setColour (juce::TextEditor::highlightColourId, mainColour.withAlpha ((juce::uint8) 0x4c));
    textEditor->setColour (juce::CaretComponent::caretColourId, mainColour);
    textEditor->setPlaceholder ("Search...", mainColour.withAlpha ((juce::uint8) 0x80));

    // Text already typed keeps the colour it was typed in.
    textEditor->applyColourToAllText (mainColour);

    searchIcon.reset();

    if (auto* stored = ZRImages::get ("magnify"))
    {
        // Recolouring starts from a fresh copy each time: replaceColour looks for black, which an
        // icon already recoloured may no longer contain.
        searchIcon = stored->createCopy();
        searchIcon->replaceColour (juce::Colours::black, mainColour);
    }

    clearButton->setMainColour (mainColour);
    repaint();
}

void ZRSearchBox::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // With w = 200 and h = 30 the field spans x 30 to 200 and the clear button x 170 to 200.
    textEditor->setBounds (h, 0, juce::jmax (0, w - h), h);

    // The clear button lies over the field's right end.
    textEditor->setIndents (0, juce::roundToInt (-0.0339252f * (float) h));
    textEditor->setEndMargins (0, textEditor->getHeight());
    textEditor->setLargestFont (ZRFonts::medium (0.46f * (float) textEditor->getHeight()));

    const auto editorHeight = textEditor->getHeight();
    clearButton->setBounds (textEditor->getRight() - editorHeight, textEditor->getY(), editorHeight, editorHeight);
}

void ZRSearchBox::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = 0.15f * h;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, corner);

    {
        // The clip hides the outer half of the stroke; the saved state lifts it again before the
        // icon is drawn.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        g.setColour (mainColour);
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    if (searchIcon != nullptr)
    {
        // At h = 30 the inset is about 9 on each side, leaving a 12-pixel icon. At zero height the
        // square is empty and nothing is drawn.
        const auto square = juce::Rectangle<float> (0.0f, 0.0f, h, h).reduced (0.300421f * h);

        if (!square.isEmpty())
            searchIcon->drawWithin (g, square, juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination), 0.8f);
    }
}
