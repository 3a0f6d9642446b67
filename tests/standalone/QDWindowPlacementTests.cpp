/*
 * Table-driven tests of the placement arithmetic, worked on plain sizes and rectangles without
 * opening a window. One table checks when framed content is too big for a user area, the other
 * where its top-left corner goes. Both share one frame, and the second feeds its results back
 * through the fit and containment checks, so the three answers must agree.
 */
#include <gtest/gtest.h>

#include "standalone/QDWindowPlacement.h"

namespace
{
// Top, left, bottom, right: the frame adds 10 to a width and 36 to a height.
const juce::BorderSize<int> frame{30, 5, 6, 5};
} // namespace

TEST (QDWindowPlacement, AWindowNeedsAFitWhenItOrItsFrameReachesPastTheUserArea)
{
    struct Case
    {
        const char* name;
        juce::Point<int> content;
        juce::Rectangle<int> area;
        bool needsFit;
    };

    // Touching the edge still fits: 1356 + 10 = 1366 and 732 + 36 = 768, while 740 + 36 = 776 is
    // too tall.
    const Case cases[] = {
        {"the default size on a 1366 x 768 screen", {900, 810}, {0, 0, 1366, 768}, true},
        {"the default size on a full HD screen", {900, 810}, {0, 0, 1920, 1080}, false},
        {"content that fits but whose title bar does not", {900, 740}, {0, 0, 1366, 768}, true},
        {"exactly the area with the frame", {1356, 732}, {0, 0, 1366, 768}, false},
        {"one pixel too wide", {1357, 732}, {0, 0, 1366, 768}, true},
        {"an area below a panel", {900, 810}, {0, 40, 1920, 800}, true},
    };

    for (const auto& c : cases)
        EXPECT_EQ (QDWindowPlacement::needsFit (c.content, frame, c.area), c.needsFit) << c.name;
}

TEST (QDWindowPlacement, TheFramedWindowIsCentredOrHeldAgainstTheTopLeftAndNeverAboveTheArea)
{
    struct Case
    {
        const char* name;
        juce::Point<int> content;
        juce::Rectangle<int> area;
        juce::Point<int> topLeft;
    };

    // The points are the content's corner, not the frame's: (1366 - 777) / 2 rounds down to 294,
    // plus the left 5 gives 299.
    const Case cases[] = {
        {"centred with its frame", {767, 691}, {0, 0, 1366, 768}, {299, 50}},
        {"on an area that does not start at the origin", {767, 691}, {100, 40, 1366, 768}, {399, 90}},
        {"too tall: the title bar stays on screen", {900, 810}, {0, 0, 1366, 768}, {233, 30}},
        {"too wide: the left edge stays on screen", {1500, 600}, {0, 0, 1366, 768}, {5, 96}},
    };

    for (const auto& c : cases)
    {
        const auto topLeft = QDWindowPlacement::placeContent (c.content, frame, c.area);
        EXPECT_EQ (topLeft, c.topLeft) << c.name;

        const juce::Rectangle<int> content (topLeft.x, topLeft.y, c.content.x, c.content.y);

        if (!QDWindowPlacement::needsFit (c.content, frame, c.area))
        {
            EXPECT_TRUE (QDWindowPlacement::isWhollyInside (content, frame, c.area)) << c.name;
        }

        // Checked for oversized content too, which may run off the right or bottom but not the top
        // or left.
        EXPECT_GE (frame.addedTo (content).getY(), c.area.getY()) << c.name;
        EXPECT_GE (frame.addedTo (content).getX(), c.area.getX()) << c.name;
    }
}
