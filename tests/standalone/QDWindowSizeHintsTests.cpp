/*
 * Checks the size hints worked out from the editor's limits for a user area 768 high. The first
 * test takes no border and covers the limits and the aspect range; the second adds a border and
 * checks that the limits grow by it. No window is opened.
 */
#include <gtest/gtest.h>

#include "standalone/QDWindowSizeHints.h"

namespace
{
TEST (WindowSizeHints, TellTheEditorsLimitsAndANarrowRangeAroundTenToNine)
{
    const auto hints = QDWindowSizeHints::forLimits (ZREditorLayout::limitsForUserAreaHeight (768), {});

    EXPECT_EQ (hints.minimumWidth, 255);
    EXPECT_EQ (hints.minimumHeight, 230);
    EXPECT_EQ (hints.maximumWidth, 767);
    EXPECT_EQ (hints.maximumHeight, 691);

    // Less than a pixel from 10:9 at the smallest height, either way.
    EXPECT_EQ (hints.minimumAspect, juce::Point<int> (2291, 2070));
    // 10:9 is 2300:2070, so the range is 9 either way; at height 230 it spans widths of about
    // 254.6 to 256.6, which admits both 255 and 256.
    EXPECT_EQ (hints.maximumAspect, juce::Point<int> (2309, 2070));

    // Every size the editor takes lies inside the range.
    for (const auto size : { juce::Point<int> (255, 230), juce::Point<int> (767, 691), juce::Point<int> (501, 451), juce::Point<int> (256, 230) })
    {
        // Cross-multiplied in 64 bits, so no division rounds a borderline size in or out.
        EXPECT_GE ((juce::int64) size.x * hints.minimumAspect.y, (juce::int64) size.y * hints.minimumAspect.x) << size.toString();
        EXPECT_LE ((juce::int64) size.x * hints.maximumAspect.y, (juce::int64) size.y * hints.maximumAspect.x) << size.toString();
    }

    // Stretched sizes do not.
    EXPECT_GT (2000LL * hints.maximumAspect.y, 400LL * hints.maximumAspect.x);
    EXPECT_LT (300LL * hints.minimumAspect.y, 300LL * hints.minimumAspect.x);
}

TEST (WindowSizeHints, CountTheWindowsBorderAroundTheEditor)
{
    // Four different sides, so a mixed-up pair would show: left 2 + right 6 = 8, top 30 + bottom 4
    // = 34.
    const auto hints = QDWindowSizeHints::forLimits (ZREditorLayout::limitsForUserAreaHeight (768), { 30, 2, 4, 6 });

    EXPECT_EQ (hints.minimumWidth, 255 + 8);
    EXPECT_EQ (hints.minimumHeight, 230 + 34);
    EXPECT_EQ (hints.maximumWidth, 767 + 8);
    EXPECT_EQ (hints.maximumHeight, 691 + 34);
}
} // namespace
