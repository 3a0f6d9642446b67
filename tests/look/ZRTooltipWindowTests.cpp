/*
 * Tests the tip window and its look: where a tip is placed, how its text wraps, and how it is
 * coloured and drawn. Layout is first tested with invented character widths, so that expected
 * boxes can be worked out by hand, then with the real font. The window tests cover the starting
 * state, switching tips off and on, and colours. The paint test draws into an image and reads the
 * pixels back, and can also write pictures to a folder for viewing.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "look/ZRColours.h"
#include "look/ZRFonts.h"
#include "look/ZRTooltipWindow.h"
#include "support/XErrorTolerance.h"

#include <cmath>

namespace
{
using LAF = ZRTooltipWindow::QDTooltipLAF;

/** Widths made up so every case lands where it means to: "x" is 10 px, "w"
    100 px, "n" 0.01 px and every separator nothing. */
float fakeWidth (const juce::String& text)
{
    // Examples: "ww w" is 300 px and "ww wn" 300.01 px, one on each side of the wrapping limit.
    float width = 0.0f;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        switch (*p)
        {
            case 'x': width += 10.0f; break;
            case 'w': width += 100.0f; break;
            case 'n': width += 0.01f; break;
            default: break;
        }
    }

    return width;
}

juce::String repeated (const char* s, int times)
{
    return juce::String::repeatedString (s, times);
}

const juce::Rectangle<int> screen { 0, 0, 1920, 1080 };
} // namespace

// Expected boxes follow one calculation. The width is the widest line plus 20, the height 20 per
// line plus 10. The box starts 20 right of the mouse and ends 10 above it. If it would cross the
// right edge, it ends 10 px inside that edge; if it would cross the top, it starts 10 px below the
// top.
TEST (ZRTooltipWindowBounds, PlaceAndSizeTheTipFromItsWrappedText)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::Point<int> mouse;
        juce::Rectangle<int> area;
        juce::Rectangle<int> expected;
    };

    // Fifteen "x" are 150 px, so the box is 170 by 30. At mouse (500, 400) it starts at x = 520
    // and y = 400 - 30 - 10 = 360.
    const auto tip150 = repeated ("x", 15);
    // Three words of 100 px fill a line to exactly 300 px, as blanks measure nothing here. Nine
    // words thus make three lines and a box of 320 by 70.
    const auto nineWordsOf100 = repeated ("xxxxxxxxxx ", 9).trimEnd();

    // The edge cases come in pairs around the limit. From mouse x 1730 the box ends at 1730 + 20 +
    // 170 = 1920 and stays; from 1800 it would end at 1990, so it moves to 1920 - 170 - 10 = 1740.
    // The cases with an area starting at (100, 50) show that its own edges count, not 0 and the
    // screen width.
    const Case cases[] = {
        { "one line right of and above the mouse", tip150, { 500, 400 }, screen, { 520, 360, 170, 30 } },
        { "past the right edge goes left", tip150, { 1800, 400 }, screen, { 1740, 360, 170, 30 } },
        { "above the top goes below it", tip150, { 500, 20 }, screen, { 520, 10, 170, 30 } },
        { "exactly at the right edge stays right", tip150, { 1730, 400 }, screen, { 1750, 360, 170, 30 } },
        { "exactly at the top stays above", tip150, { 500, 40 }, screen, { 520, 0, 170, 30 } },
        { "a 900 px text is 300 wide in three lines", nineWordsOf100, { 500, 400 }, screen, { 520, 320, 320, 70 } },
        { "a word wider than 300 px takes one line and widens the box", repeated ("x", 31), { 500, 400 }, screen, { 520, 360, 330, 30 } },
        { "a candidate line of 300.0 px stays", "ww w", { 500, 400 }, screen, { 520, 360, 320, 30 } },
        { "a candidate line of 300.01 px breaks", "ww wn", { 500, 400 }, screen, { 520, 340, 220, 50 } },
        { "a line feed counts as a blank", "ww\nw", { 500, 400 }, screen, { 520, 360, 320, 30 } },
        { "a tab and a carriage return separate words too", "ww\tw\rw", { 500, 400 }, screen, { 520, 340, 320, 50 } },
        { "an empty text is one line", "", { 500, 400 }, screen, { 520, 360, 20, 30 } },
        { "edges of an area away from the origin", tip150, { 150, 60 }, { 100, 50, 800, 600 }, { 170, 60, 170, 30 } },
        { "right edge of an area away from the origin", tip150, { 800, 400 }, { 100, 50, 800, 600 }, { 720, 360, 170, 30 } },
        { "the bottom of the area is not consulted", tip150, { 500, 2000 }, screen, { 520, 1960, 170, 30 } },
    };

    // The measuring function is passed in, which lets fakeWidth replace a font.
    for (const auto& c : cases)
        EXPECT_EQ (LAF::computeTipBounds (c.text, c.mouse, c.area, LAF::fontHeight, fakeWidth), c.expected) << c.name;
}

TEST (ZRTooltipWindowBounds, BreakIntoLinesBreaksOnlyBetweenWordsAndKeepsEveryWord)
{
    struct Case { const char* text; juce::StringArray lines; };

    // An empty text still gives one empty line. Runs of blanks and tabs vanish, and words sharing
    // a line are joined by one blank. "wwww", at 400 px, is wider than the limit and gets a line
    // to itself without being split.
    const Case cases[] = {
        { "", { "" } },
        { "ww w w", { "ww w", "w" } },
        { "w  wwww\tw", { "w", "wwww", "w" } },
        { "ww wn x", { "ww", "wn x" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LAF::breakIntoLines (c.text, fakeWidth), c.lines) << "'" << c.text << "'";
}

TEST (ZRTooltipWindowBounds, CountLinesWrapsAtThreeHundredPixels)
{
    struct Case { const char* text; int lines; };

    // "w wwww w" needs three lines, because the 400 px word can share with neither neighbour. Six
    // single "w" go three to a line, which gives two.
    const Case cases[] = {
        { "", 1 },
        { "x", 1 },
        { "ww w", 1 },
        { "ww w w", 2 },
        { "www www www", 3 },
        { "wwww", 1 },
        { "w wwww w", 3 },
        { "ww  w", 1 },
        { "w w w w w w", 2 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LAF::countLines (c.text, fakeWidth), c.lines) << "'" << c.text << "'";
}

TEST (ZRTooltipWindowBounds, TheLookMeasuresInTheMediumWeightItDrawsWith)
{
    LAF laf;
    const auto font = ZRFonts::medium (15.0f);
    EXPECT_EQ (LAF::getTipFont(), font);

    const juce::String shortTip = "Undo the last change.";
    const auto shortWidth = (int) std::ceil (font.getStringWidthFloat (shortTip));
    // Makes sure that the short text fits on one line, since the box expected below is 30 px high,
    // the height for a single line.
    ASSERT_LT (shortWidth, 280);

    EXPECT_EQ (laf.getTooltipBounds (shortTip, { 500, 400 }, screen),
               juce::Rectangle<int> (520, 400 - 30 - 10, shortWidth + 20, 30));

    const juce::String longTip = "Randomize permitted parameters. Right-click a parameter and choose ADD TO GLOBAL RANDOMIZATION to allow, or REMOVE FROM GLOBAL RANDOMIZATION to exclude it from randomization.";
    // Counts with the real font, so the exact number is left open; the height below is derived
    // from whatever number comes out.
    const auto lines = LAF::countLines (longTip, [&font] (const juce::String& s) { return font.getStringWidthFloat (s); });
    EXPECT_GE (lines, 3);

    // As wide as the widest line it is set in, which holds at most 300 px.
    const auto measure = [&font] (const juce::String& s) { return font.getStringWidthFloat (s); };
    // Rounds each line up to whole pixels before taking the maximum: a widest line of 287.3 px
    // counts as 288 and needs a box 308 px wide.
    int widest = 0;

    for (const auto& line : LAF::breakIntoLines (longTip, measure))
        widest = juce::jmax (widest, (int) std::ceil (measure (line)));

    EXPECT_LE (widest, 300);
    // A lower bound too, so that wrapping far short of the 300 px limit is noticed.
    EXPECT_GT (widest, 250);

    const auto bounds = laf.getTooltipBounds (longTip, { 500, 600 }, screen);
    EXPECT_EQ (bounds.getWidth(), widest + 20);
    EXPECT_EQ (bounds.getHeight(), 20 * lines + 10);
}

//==============================================================================
TEST (ZRTooltipWindow, StartsWithTipsOnTheFactoryColoursAndItsOwnLook)
{
    // No message loop runs here: the test reads the state straight after construction. The look is
    // compared by address, so an equal but separate look object would not pass.
    ZRTooltipWindow window;

    EXPECT_TRUE (window.tooltipsEnabled);
    EXPECT_EQ (window.tooltipLAF.backgroundColour, ZRColours::background);
    EXPECT_EQ (window.tooltipLAF.mainColour, ZRColours::mainColour);
    EXPECT_EQ (&window.getLookAndFeel(), &window.tooltipLAF);
    EXPECT_EQ (window.getParentComponent(), nullptr);
}

// Covers three controls that carry a tip and a plain component that has none. Switching off must
// act on the window's answer and leave the text stored in each control alone.
TEST (ZRTooltipWindow, GivesNoTipForAnyComponentWhileTipsAreOff)
{
    ZRTooltipWindow window;

    juce::TextButton button ("button");
    button.setTooltip ("Undo the last change.");
    juce::Slider slider;
    slider.setTooltip ("Sets the tempo.");
    juce::Label label;
    label.setTooltip ("A label's tip.");
    juce::Component plain;

    juce::Component* components[] = { &button, &slider, &label, &plain };

    window.setTooltipsEnabled (false);

    for (auto* c : components)
        EXPECT_TRUE (window.getTipFor (*c).isEmpty());

    EXPECT_EQ (button.getTooltip(), "Undo the last change.") << "the control keeps its text";

    // Switched on again, the window answers as the framework's window does
    // once the pointer has moved.
    window.setTooltipsEnabled (true);

    // Without a display the test ends here as passed, with the switched-off half already checked.
    if (! lumenfold::test::hasDisplay())
        return;

    // Moving relative to the current position makes the pointer really change place, and draining
    // the queue lets the window hear of it before it is asked.
    juce::Desktop::setMousePosition (juce::Desktop::getMousePosition() + juce::Point<int> (7, 5));
    lumenfold::test::drainMessageQueue();

    // The qualified call goes directly to the framework's version, past any override. Comparing
    // with its answer, not with fixed texts, matters because that version gives an empty tip when
    // the process is not in the foreground.
    for (auto* c : components)
        EXPECT_EQ (window.getTipFor (*c), window.juce::TooltipWindow::getTipFor (*c));
}

TEST (ZRTooltipWindow, TakesTheLooksColoursMadeOpaque)
{
    ZRTooltipWindow window;

    // Both colours come in partly transparent, with alpha 0x40 and 0x80. Alpha must become 0xff
    // while red, green and blue stay as they are.
    window.setTipColours (juce::Colour (0x40102030), juce::Colour (0x80e0c040));

    EXPECT_EQ (window.tooltipLAF.backgroundColour, juce::Colour (0xff102030));
    EXPECT_EQ (window.tooltipLAF.mainColour, juce::Colour (0xffe0c040));
}

// Uses the look alone, without a window, so it needs no display.
TEST (ZRTooltipWindow, PaintsTheFillOutlineAndTextInTheColoursSet)
{
    LAF laf;
    const juce::Colour fill (0xff102030), main (0xffe0c040);
    laf.backgroundColour = fill;
    laf.mainColour = main;

    const int width = 220, height = 50;
    juce::Image image (juce::Image::RGB, width, height, true);

    {
        // The inner scope ends the Graphics object before any pixel is read, so that drawing is
        // finished by then.
        juce::Graphics g (image);
        laf.drawTooltip (g, "Undo the last change.", width, height);
    }

    // The box's inside, clear of the text, is the fill.
    EXPECT_EQ (image.getPixelAt (width / 2, 3), fill);
    EXPECT_EQ (image.getPixelAt (3, height / 2), fill);

    // The one-pixel outline lies on the box's edge, so its pixels are the
    // outline colour over the fill, half and half.
    const auto edgeColour = fill.interpolatedWith (main, 0.5f);

    // Takes the middle of each side, away from the corners. Half way between the two colours is
    // about red 120, green 112 and blue 56; the tolerance of 3 leaves room for rounding in the
    // blend.
    for (auto edge : { juce::Point<int> (0, height / 2), juce::Point<int> (width - 1, height / 2),
                       juce::Point<int> (width / 2, 0), juce::Point<int> (width / 2, height - 1) })
    {
        const auto pixel = image.getPixelAt (edge.x, edge.y);
        EXPECT_NEAR (pixel.getRed(), edgeColour.getRed(), 3) << edge.toString();
        EXPECT_NEAR (pixel.getGreen(), edgeColour.getGreen(), 3) << edge.toString();
        EXPECT_NEAR (pixel.getBlue(), edgeColour.getBlue(), 3) << edge.toString();
    }

    // The text: some pixels in the main colour itself, and every pixel
    // somewhere between fill and main colour (nothing of any other colour).
    int textPixels = 0;

    // The 5 px margin keeps the outline out of the scan.
    for (int y = 5; y < height - 5; ++y)
    {
        for (int x = 5; x < width - 5; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel == main)
                ++textPixels;

            // Position of the pixel between fill (0) and main (1), channel by channel.
            const auto t = (pixel.getFloatRed() - fill.getFloatRed()) / (main.getFloatRed() - fill.getFloatRed());
            // The red channel gives the position t, and green and blue must agree with it. Red
            // runs from 16 to 224, so the divisor is not zero. A pixel at t = 0.5 should have
            // green near 112 of 255.
            EXPECT_NEAR (pixel.getFloatGreen(), fill.getFloatGreen() + t * (main.getFloatGreen() - fill.getFloatGreen()), 0.02f);
            EXPECT_NEAR (pixel.getFloatBlue(), fill.getFloatBlue() + t * (main.getFloatBlue() - fill.getFloatBlue()), 0.02f);
        }
    }

    // Smoothed glyph edges are mixtures, so only pixels fully covered by a letter count here.
    EXPECT_GT (textPixels, 10);

    // For a look by eye: the tip above and a long help text at its real size.
    if (const auto* dir = std::getenv ("LUMENFOLD_SNAPSHOT_DIR"))
    {
        // Runs when the environment variable is set; no expectation depends on it.
        const juce::String longTip = "Randomize permitted parameters. Right-click a parameter and choose ADD TO GLOBAL RANDOMIZATION to allow, or REMOVE FROM GLOBAL RANDOMIZATION to exclude it from randomization.";
        const auto bounds = laf.getTooltipBounds (longTip, { 500, 600 }, { 0, 0, 1920, 1080 });
        juce::Image longImage (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), true);

        {
            juce::Graphics g (longImage);
            laf.drawTooltip (g, longTip, bounds.getWidth(), bounds.getHeight());
        }

        for (const auto& [name, picture] : { std::pair { "tooltip.png", image }, std::pair { "tooltip_long.png", longImage } })
        {
            juce::FileOutputStream out (juce::File (dir).getChildFile (name));
            // JUCE opens an existing file for writing at its end. Going back to 0 and then
            // truncating there discards the old picture; otherwise the new one would be appended
            // to it.
            out.setPosition (0);
            out.truncate();
            // Saved at twice the drawn size, so the 220 by 50 tip becomes 440 by 100.
            juce::PNGImageFormat().writeImageToStream (picture.rescaled (picture.getWidth() * 2, picture.getHeight() * 2), out);
        }
    }
}
