/*
 * Checks the arithmetic that turns an editor size and a set of flags into strip rectangles, size
 * limits and usable sizes, without opening an editor. The expected numbers hang together: strip
 * heights follow the fractions tested through scaled, the header and colours bar stack from the
 * top, the keyboard and bottom panel from the bottom, and the control centre gets what is left.
 * The limits from limitsForUserAreaHeight feed fitSize, while usableStoredSize takes no account of
 * a display. A changed fraction or rounding rule therefore moves numbers in several tests at once.
 */
#include <gtest/gtest.h>

#include "editor/ZREditorLayout.h"

namespace
{
using Rect = juce::Rectangle<int>;
using Flags = ZREditorLayout::Flags;

// The arguments are plain bools in the order spectator, look bar, keyboard, standalone, so two
// swapped ones still compile and merely test another layout.
Flags flags (bool spectator, bool lookBar, bool keyboard, bool standalone = false)
{
    Flags f;
    f.spectatorMode = spectator;
    f.lookBarShown = lookBar;
    f.keyboardMode = keyboard;
    f.standalone = standalone;
    return f;
}

TEST (EditorLayout, StripHeightsRoundHalvesToEven)
{
    const struct
    {
        float fraction;
        int height;
        int expected;
    } cases[] = {
        { ZREditorLayout::headerFraction, 810, 57 },
        { ZREditorLayout::coloursBarFraction, 810, 24 },
        { ZREditorLayout::keyboardFraction, 810, 53 },
        { ZREditorLayout::bottomPanelFraction, 810, 105 },
        { ZREditorLayout::learnStripFraction, 810, 26 },
        { ZREditorLayout::headerFraction, 500, 35 },
        { ZREditorLayout::coloursBarFraction, 500, 15 },
        { ZREditorLayout::keyboardFraction, 500, 32 },
        { ZREditorLayout::bottomPanelFraction, 500, 65 },
        { ZREditorLayout::learnStripFraction, 500, 16 },
        { 0.5f, 65, 32 },
        { 0.5f, 67, 34 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZREditorLayout::scaled (c.fraction, c.height), c.expected) << c.fraction << " of " << c.height;
}

TEST (EditorLayout, EveryStripAtTheDefaultSizeWithLookBarAndKeyboard)
{
    const auto r = ZREditorLayout::layOut (900, 810, flags (false, true, true));

    EXPECT_EQ (r.header, Rect (0, 0, 900, 57));
    EXPECT_EQ (r.coloursBar, Rect (0, 57, 900, 24));
    // The lower strips are placed from the bottom edge: 810 - 53 = 757 for the keyboard, then 757
    // - 105 = 652 for the bottom panel.
    EXPECT_EQ (r.keyboard, Rect (0, 757, 900, 53));
    EXPECT_EQ (r.bottomPanel, Rect (0, 652, 900, 105));
    // The learn strip takes no room of its own. It is the lowest 26 pixels of the bottom panel:
    // 757 - 26 = 731.
    EXPECT_EQ (r.learnStrip, Rect (0, 731, 900, 26));
    EXPECT_EQ (r.controlCentre, Rect (0, 81, 900, 571));
    EXPECT_EQ (r.overlays, Rect (0, 0, 900, 810));
    EXPECT_EQ (r.popupOverlay, Rect (0, 0, 900, 810));
    EXPECT_FALSE (r.soundSelector.has_value());
}

TEST (EditorLayout, LookBarAndKeyboardOffGiveTheCentreTheirRoom)
{
    const auto r = ZREditorLayout::layOut (900, 810, flags (false, false, false));

    EXPECT_EQ (r.header, Rect (0, 0, 900, 57));
    EXPECT_FALSE (r.coloursBar.has_value());
    EXPECT_FALSE (r.keyboard.has_value());
    EXPECT_EQ (r.bottomPanel, Rect (0, 705, 900, 105));
    EXPECT_EQ (r.learnStrip, Rect (0, 784, 900, 26));
    // The centre gains just what the two strips gave up: 571 + 24 + 53 = 648.
    EXPECT_EQ (r.controlCentre, Rect (0, 57, 900, 648));
}

TEST (EditorLayout, HalfHeightStripsAtFiveHundred)
{
    const auto r = ZREditorLayout::layOut (555, 500, flags (false, true, true));

    EXPECT_EQ (r.header, Rect (0, 0, 555, 35));
    EXPECT_EQ (r.coloursBar, Rect (0, 35, 555, 15));
    EXPECT_EQ (r.keyboard, Rect (0, 468, 555, 32));
    EXPECT_EQ (r.bottomPanel, Rect (0, 403, 555, 65));
    EXPECT_EQ (r.learnStrip, Rect (0, 452, 555, 16));
    EXPECT_EQ (r.controlCentre, Rect (0, 50, 555, 353));
}

TEST (EditorLayout, SpectatorModeLeavesTheHiddenStripsWhereTheyWere)
{
    // The keyboard flag is set, yet spectator mode wins and the keyboard gets no rectangle. An
    // empty optional means no new bounds for that strip, which differs from a strip of height 0.
    const auto withBar = ZREditorLayout::layOut (900, 810, flags (true, true, true));
    EXPECT_EQ (withBar.coloursBar, Rect (0, 0, 900, 24));
    EXPECT_EQ (withBar.controlCentre, Rect (0, 24, 900, 786));
    EXPECT_FALSE (withBar.header.has_value());
    EXPECT_FALSE (withBar.bottomPanel.has_value());
    EXPECT_FALSE (withBar.keyboard.has_value());
    EXPECT_FALSE (withBar.learnStrip.has_value());

    const auto withoutBar = ZREditorLayout::layOut (900, 810, flags (true, false, true));
    EXPECT_EQ (withoutBar.controlCentre, Rect (0, 0, 900, 810));
    EXPECT_FALSE (withoutBar.coloursBar.has_value());
}

TEST (EditorLayout, TheStandaloneSoundSelectorCoversTheEditor)
{
    const auto r = ZREditorLayout::layOut (900, 810, flags (false, false, false, true));
    EXPECT_EQ (r.soundSelector, Rect (0, 0, 900, 810));
}

TEST (EditorLayout, StripsNeverTakeMoreThanIsLeft)
{
    // 10 px high: header 1, colours 0, keyboard 1, bottom 1 (the rounding gives
    // each its share), then a 0 px tall editor gives every strip 0.
    const auto r = ZREditorLayout::layOut (30, 10, flags (false, true, true));
    // The learn strip is left out of the sum because it lies inside the bottom panel and would be
    // counted twice. The centre gets 10 - 1 - 0 - 1 - 1 = 7.
    EXPECT_EQ (r.header->getHeight() + r.coloursBar->getHeight() + r.keyboard->getHeight()
                   + r.bottomPanel->getHeight() + r.controlCentre.getHeight(),
               10);

    const auto empty = ZREditorLayout::layOut (30, 0, flags (false, true, true));
    EXPECT_EQ (empty.header->getHeight(), 0);
    EXPECT_EQ (empty.controlCentre.getHeight(), 0);
}

// The rows agree with nine tenths of the height, cut to a whole number, as the maximum height, and
// ten ninths of that as the maximum width. For 768 that is 691.2, so 691, then 767.8, so 767. The
// minimums are a third of each, cut again: 255 and 230.
TEST (EditorLayout, LimitsFromTheUserAreaHeight)
{
    const struct
    {
        int userAreaHeight;
        ZREditorLayout::Limits expected;
    } cases[] = {
        { 1055, { 351, 316, 1054, 949 } },
        { 1415, { 471, 424, 1414, 1273 } },
        { 768, { 255, 230, 767, 691 } },
        { 600, { 200, 180, 600, 540 } },
    };

    for (const auto& c : cases)
    {
        const auto limits = ZREditorLayout::limitsForUserAreaHeight (c.userAreaHeight);
        EXPECT_EQ (limits.minimumWidth, c.expected.minimumWidth) << c.userAreaHeight;
        EXPECT_EQ (limits.minimumHeight, c.expected.minimumHeight) << c.userAreaHeight;
        EXPECT_EQ (limits.maximumWidth, c.expected.maximumWidth) << c.userAreaHeight;
        EXPECT_EQ (limits.maximumHeight, c.expected.maximumHeight) << c.userAreaHeight;
    }
}

// The fit neither raises a size below the minimum, as 100 x 90 shows, nor keeps the ratio: 700 x
// 900 loses height alone.
TEST (EditorLayout, AFitClampsEachSideFromAboveOnly)
{
    const auto limits = ZREditorLayout::limitsForUserAreaHeight (768);

    EXPECT_EQ (ZREditorLayout::fitSize ({ 900, 810 }, limits), juce::Point<int> (767, 691));
    EXPECT_EQ (ZREditorLayout::fitSize ({ 700, 630 }, limits), juce::Point<int> (700, 630));
    EXPECT_EQ (ZREditorLayout::fitSize ({ 100, 90 }, limits), juce::Point<int> (100, 90));
    EXPECT_EQ (ZREditorLayout::fitSize ({ 700, 900 }, limits), juce::Point<int> (700, 691));
}

// 16384 is the last side length accepted and 16385 the first refused. A row with one unusable side
// expects the whole default size, and 3000 x 2700 passes because no screen limit applies here.
TEST (EditorLayout, UnusableStoredSizesFallBackToTheDefault)
{
    const struct
    {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        { 900, 810, 900, 810 },
        { 3000, 2700, 3000, 2700 },
        { 0, 810, 900, 810 },
        { 900, -1, 900, 810 },
        { 16385, 810, 900, 810 },
        { 16384, 16384, 16384, 16384 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZREditorLayout::usableStoredSize (c.width, c.height),
                   juce::Point<int> (c.expectedWidth, c.expectedHeight))
            << c.width << " x " << c.height;
}
} // namespace
