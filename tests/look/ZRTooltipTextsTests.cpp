/*
 * Lays out and draws each non-empty help text from the tooltip table as a tip on a 1366 by 768
 * screen, then compares what was drawn with the source text. The look supplies the bounds, an
 * image of that size receives the drawing, and a recorder keeps the text, font, lines and box
 * used.
 */
#include <gtest/gtest.h>

#include "editor/ZRToolTips.h"
#include "look/ZRTextFit.h"
#include "look/ZRTooltipWindow.h"

namespace
{
using LAF = ZRTooltipWindow::QDTooltipLAF;

// Runs of blanks produce empty tokens, which are removed, so "up  or" and "up or" give the same
// two words.
juce::StringArray wordsOf (const juce::String& text)
{
    juce::StringArray words;
    words.addTokens (text, " \t\r\n", {});
    words.removeEmptyStrings();
    return words;
}
} // namespace

TEST (ZRTooltipTexts, EveryHelpTextShowsWholeInItsTipBrokenOnlyBetweenWords)
{
    const auto& table = ZRToolTips::toolTipsForIDs();
    // An empty table would let the loop below pass without checking a single text.
    ASSERT_FALSE (table.empty());

    LAF laf;
    const juce::Rectangle<int> screen{0, 0, 1366, 768};
    const auto font = LAF::getTipFont();

    for (const auto& [identifier, text] : table)
    {
        if (text.isEmpty())
            continue;

        // Where the framework would show it, in the middle of a small screen.
        const auto bounds = laf.getTooltipBounds (text, {600, 500}, screen);
        EXPECT_TRUE (screen.contains (bounds)) << identifier << ": " << bounds.toString();

        juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        ZRTextFit::Recorder recorder;
        {
            juce::Graphics g (image);
            laf.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
        }

        // Stops unless exactly one text was recorded, because front() on an empty list is
        // undefined.
        ASSERT_EQ (recorder.drawn.size(), 1u) << identifier;
        const auto& drawn = recorder.drawn.front();

        EXPECT_EQ (drawn.text, text) << identifier;
        EXPECT_EQ (drawn.layout.font, font) << identifier << ": measured and drawn in different fonts";

        // The whole text: every word, in order, none split across lines.
        juce::StringArray lineWords;

        for (const auto& line : drawn.layout.lines)
            lineWords.addArray (wordsOf (line));

        EXPECT_EQ (lineWords, wordsOf (text)) << identifier << ": " << drawn.layout.lines.joinIntoString ("|");

        // Every line inside the box it is drawn in, and all lines together.
        for (const auto& line : drawn.layout.lines)
            EXPECT_LE (font.getStringWidthFloat (line), drawn.box.getWidth() + 0.01f) << identifier << ": \"" << line << "\"";

        // The 0.01 px allows for rounding in the float sums.
        EXPECT_LE ((float) drawn.layout.lines.size() * font.getHeight(), drawn.box.getHeight() + 0.01f) << identifier;
        EXPECT_TRUE (bounds.toFloat().withZeroOrigin().contains (drawn.box)) << identifier;
    }
}
