#include "library/QDFileNameFilter.h"
#include "library/ZRSearchBox.h"
#include "library/ZRTextFilter.h"

#include "TestHelpers.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include <gtest/gtest.h>

namespace
{
using lumenfold::test::drainMessageQueue;

struct PasteCase
{
    const char* pasted;
    const char* inSearchBox;
    const char* inSaveDialog;
};

const PasteCase pasteCases[] = {
    {"Bass Lead", "Bass Lead", "Bass Lead"},
    {"Bass #1.2", "Bass 12", "Bass 12"},
    {"Pad (soft) - v_2", "Pad (soft) - v_2", "Pad (soft) - v_2"},
    {"a/b=c!d<e>f+g", "a/b=c!d<e>f+g", "abcdefg"},
    {"x.y,z;q:r?s*t\"u'v|w\\", "xyzqrstuvw", "xyzqrstuvw"},
    {"$(touch x)", "(touch x)", "(touch x)"},
    {"..", "", ""},
    {"\ttab\nline", "tabline", "tabline"},
};

TEST (TextFilters, PastedTextKeepsLettersDigitsAndTheAllowedCharacters)
{
    for (const auto& c : pasteCases)
    {
        // Through the editors, as a paste goes: the filter sees the whole input.
        juce::TextEditor search, name;
        search.setInputFilter (new ZRTextFilter (ZRSearchBox::searchCharacters), true);
        name.setInputFilter (new QDFileNameFilter(), true);

        search.insertTextAtCaret (juce::String::fromUTF8 (c.pasted));
        name.insertTextAtCaret (juce::String::fromUTF8 (c.pasted));

        EXPECT_EQ (search.getText(), c.inSearchBox) << c.pasted;
        EXPECT_EQ (name.getText(), c.inSaveDialog) << c.pasted;
    }
}

TEST (TextFilters, TheAllowedSetsAreFixed)
{
    EXPECT_EQ (ZRTextFilter (ZRSearchBox::searchCharacters).allowedCharacters, " -_()/=!<>+");
    EXPECT_EQ (QDFileNameFilter().allowedCharacters, " -_()");
}

TEST (TextFilters, ThereIsNoLengthLimit)
{
    const auto longName = juce::String::repeatedString ("Ab1 ", 500);
    EXPECT_EQ (ZRTextFilter::keepAllowed (longName, " "), longName);
}

//==============================================================================
TEST (SearchBox, EveryEditAndAClearReachTheSearchOnce)
{
    ZRSearchBox box;
    box.setBounds (0, 0, 252, 35);

    juce::StringArray searches;
    box.onSearchTextChanged = [&searches] (juce::String text)
    { searches.add (text); };

    box.textEditor->insertTextAtCaret ("Ba");
    drainMessageQueue();
    EXPECT_EQ (searches, juce::StringArray ("Ba"));

    searches.clear();
    box.clearButton->triggerClick();
    drainMessageQueue();

    EXPECT_EQ (searches, juce::StringArray (juce::String()));
    EXPECT_TRUE (box.textEditor->isEmpty());

    // Nothing left to undo: the clear took the history with it.
    box.textEditor->undo();
    EXPECT_TRUE (box.textEditor->isEmpty());
}

TEST (SearchBox, TextPutInByTheOwnerIsNotASearch)
{
    ZRSearchBox box;
    auto calls = 0;
    box.onSearchTextChanged = [&calls] (juce::String)
    { ++calls; };

    box.setText ("Bass");
    drainMessageQueue();

    EXPECT_EQ (box.textEditor->getText(), "Bass");
    EXPECT_EQ (calls, 0);
}

TEST (SearchBox, LayoutAndColours)
{
    ZRSearchBox box;
    box.setBounds (0, 0, 252, 35);

    EXPECT_EQ (box.textEditor->getBounds(), juce::Rectangle<int> (35, 0, 217, 35));
    EXPECT_EQ (box.clearButton->getBounds(), juce::Rectangle<int> (217, 0, 35, 35));
    EXPECT_EQ (box.textEditor->getTopIndent(), -1);

    const juce::Colour orange (0xffff8800);
    box.setMainColour (orange);

    EXPECT_EQ (box.textEditor->findColour (juce::TextEditor::textColourId), orange);
    EXPECT_EQ (box.textEditor->findColour (juce::TextEditor::highlightColourId), orange.withAlpha ((juce::uint8) 0x4c));
    EXPECT_EQ (box.textEditor->findColour (juce::CaretComponent::caretColourId), orange);
    EXPECT_EQ (box.textEditor->getTextToShowWhenEmpty(), "Search...");
    EXPECT_EQ (box.clearButton->mainColour, orange);
    EXPECT_NE (box.searchIcon, nullptr);
}
} // namespace
