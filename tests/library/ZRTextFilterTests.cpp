/*
 * Checks what the two input filters let through and what ZRSearchBox reports to its owner. The
 * filter tests put text into plain juce::TextEditor objects carrying the filters, whole or key by
 * key, and compare what is left with tables of expected results. The search box tests use its
 * editor, clear button and callback directly; edits and clicks are reported through the message
 * queue, so it is drained before an outcome is checked.
 */
#include "library/QDFileNameFilter.h"
#include "library/ZRSearchBox.h"
#include "library/ZRTextFilter.h"

#include "TestHelpers.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include <gtest/gtest.h>

#include <clocale>

namespace
{
using lumenfold::test::drainMessageQueue;

// The two results differ where a character is in the search set alone: "a/b=c!d<e>f+g" stays whole
// in the search box, while the save dialog drops / = ! < > and + and keeps "abcdefg".
struct PasteCase
{
    const char* pasted;
    const char* inSearchBox;
    const char* inSaveDialog;
};

// Dropped characters leave nothing in their place: ".." ends as empty text, and the tab and
// newline vanish without becoming spaces.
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

//==============================================================================
struct ScriptCase
{
    const char* typed; // UTF-8
    const char* kept;  // UTF-8, the same in both fields
};

// One expected text serves both fields, so the rows leave out / = ! < > and +, on which the two
// sets differ. Spaces around dropped symbols stay: in the row with the 5, the three before it and
// the two after it remain.
const ScriptCase scriptCases[] = {
    {"Grüße äöü 日本語音", "Grüße äöü 日本語音"},
    {"Grüße 日本語", "Grüße 日本語"},
    {"Привет мир", "Привет мир"},
    {"Ελληνικά", "Ελληνικά"},
    {"שלום عربي", "שלום عربي"},
    {"हिन्दी", "हिन्दी"},               // a vowel sign and a virama stay with their letters
    {"한국어 ไทย ๑๒๓", "한국어 ไทย ๑๒๓"}, // Thai digits are digits
    {"u\xcc\x88" "ber", "u\xcc\x88" "ber"}, // a combining diaeresis typed after its letter
    {"Ünïcødé-Ñame_(2)", "Ünïcødé-Ñame_(2)"},
    {"日本語.preset", "日本語preset"},
    {"Grüße,äöü;", "Grüßeäöü"},
    {"«Grüße»", "Grüße"},
    {"Zwölf · € 5 ½ ²", "Zwölf   5  "},
    {"smile 😀 ✓ ♪", "smile   "},
    {"a\xe2\x80\x8b" "\xc2\xa0" "b", "ab"}, // zero-width space and no-break space
    {"日本語\t#1", "日本語1"},
};

TEST (TextFilters, LettersAndDigitsOfEveryScriptPassBothFieldsWhenTyped)
{
    // The process keeps the "C" locale, in which the C library knows only
    // ASCII letters; the filters must not depend on it, nor change it.
    const juce::String localeBefore (std::setlocale (LC_ALL, nullptr));

    for (const auto& c : scriptCases)
    {
        const auto typed = juce::String::fromUTF8 (c.typed);
        const auto kept = juce::String::fromUTF8 (c.kept);

        juce::TextEditor search, name;
        search.setInputFilter (new ZRTextFilter (ZRSearchBox::searchCharacters), true);
        name.setInputFilter (new QDFileNameFilter(), true);

        // One key at a time, as typing goes.
        for (auto p = typed.getCharPointer(); ! p.isEmpty();)
        {
            // One code point at a time, not one visible character: the combining diaeresis reaches
            // the filter alone, without its letter, and must still pass.
            const auto key = juce::String::charToString (p.getAndAdvance());
            search.insertTextAtCaret (key);
            name.insertTextAtCaret (key);
        }

        EXPECT_EQ (name.getText(), kept) << c.typed;
        EXPECT_EQ (search.getText(), kept) << c.typed;

        // Pasted whole, the same letters stay.
        EXPECT_EQ (ZRTextFilter::keepAllowed (typed, QDFileNameFilter::fileNameCharacters), kept) << c.typed;
    }

    EXPECT_EQ (juce::String (std::setlocale (LC_ALL, nullptr)), localeBefore);
}

TEST (TextFilters, TheAllowedSetsAreFixed)
{
    // A plain string comparison, so even a new order of the same characters fails. Letters and
    // digits are not listed because the filter passes them by itself.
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
    // Two letters inserted in one go make one search, not two.
    EXPECT_EQ (searches, juce::StringArray ("Ba"));

    searches.clear();
    box.clearButton->triggerClick();
    drainMessageQueue();

    // An array holding one empty string, not an empty array: the clear must be reported, once,
    // with empty text.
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
    // Without this a callback still in the queue would be missed, and the count of 0 would prove
    // nothing.
    drainMessageQueue();

    EXPECT_EQ (box.textEditor->getText(), "Bass");
    EXPECT_EQ (calls, 0);
}

TEST (SearchBox, LayoutAndColours)
{
    ZRSearchBox box;
    box.setBounds (0, 0, 252, 35);

    // The editor runs from x 35 to the right edge (35 + 217 = 252), so the clear button, from 217
    // to 252, shares its last 35 pixels.
    EXPECT_EQ (box.textEditor->getBounds(), juce::Rectangle<int> (35, 0, 217, 35));
    EXPECT_EQ (box.clearButton->getBounds(), juce::Rectangle<int> (217, 0, 35, 35));
    EXPECT_EQ (box.textEditor->getTopIndent(), -1);

    const juce::Colour orange (0xffff8800);
    box.setMainColour (orange);

    EXPECT_EQ (box.textEditor->findColour (juce::TextEditor::textColourId), orange);
    // 0x4c is 76 of 255, about 30 % of full strength.
    EXPECT_EQ (box.textEditor->findColour (juce::TextEditor::highlightColourId), orange.withAlpha ((juce::uint8) 0x4c));
    EXPECT_EQ (box.textEditor->findColour (juce::CaretComponent::caretColourId), orange);
    EXPECT_EQ (box.textEditor->getTextToShowWhenEmpty(), "Search...");
    EXPECT_EQ (box.clearButton->mainColour, orange);
    EXPECT_NE (box.searchIcon, nullptr);
}
} // namespace
