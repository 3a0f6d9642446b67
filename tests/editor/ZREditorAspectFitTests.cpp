/*
 * Pins down how a requested editor size becomes one that is ten to nine within a pixel and inside
 * the allowed limits. The expected sizes in the tables are worked out for a user area 768 high,
 * while a sweep over other heights checks only that each result keeps the ratio and the limits.
 * The ratio and limit checks are thus used both as subjects and as judges of the fitted sizes.
 */
#include <gtest/gtest.h>

#include "editor/ZREditorAspectFit.h"

namespace
{
using Size = juce::Point<int>;

const auto limits768 = ZREditorLayout::limitsForUserAreaHeight (768); // 255 x 230 to 767 x 691

TEST (EditorAspectFit, SizesWithinAPixelOfTenToNineKeepTheRatio)
{
    // A size passes when one side is less than a pixel from what the other implies. A height of
    // 400 implies a width of 444.4, so 444 and 445 pass while 443 and 446 do not.
    const struct
    {
        Size size;
        bool keeps;
    } cases[] = {
        { { 900, 810 }, true },
        { { 767, 691 }, true },   // the limits truncate both sides
        { { 255, 230 }, true },
        { { 501, 451 }, true },   // the constrainer rounds the height from the width
        { { 1414, 1273 }, true },
        { { 444, 400 }, true },
        { { 445, 400 }, true },
        { { 446, 400 }, false },
        { { 443, 400 }, false },
        { { 767, 400 }, false },
        { { 2000, 400 }, false },
        { { 300, 200 }, false },
        { { 700, 691 }, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZREditorAspectFit::keepsRatio (c.size), c.keeps) << c.size.toString();
}

TEST (EditorAspectFit, AnOddSizeTakesTheLargestAllowedTenToNineSizeInsideIt)
{
    // The side that runs out first decides and the other is rounded: 1200 x 300 gives 333.3, so
    // 333. A height below 230 is raised to it, which implies 255.6 and so a width of 256, one more
    // than the minimum. Zero and negative sides end there too.
    const struct
    {
        Size given, expected;
    } cases[] = {
        { { 900, 810 }, { 767, 691 } },  // larger than allowed: the largest allowed
        { { 2000, 400 }, { 444, 400 } }, // too wide: the height decides
        { { 500, 2000 }, { 500, 450 } }, // too tall: the width decides
        { { 767, 400 }, { 444, 400 } },
        { { 1200, 300 }, { 333, 300 } },
        { { 300, 200 }, { 256, 230 } },  // nothing allowed fits: the smallest height
        { { 100, 90 }, { 256, 230 } },
        { { 700, 691 }, { 700, 630 } },
        { { 0, 0 }, { 256, 230 } },
        { { -5, 300 }, { 256, 230 } },
    };

    for (const auto& c : cases)
    {
        const auto fitted = ZREditorAspectFit::fitted (c.given, limits768);
        EXPECT_EQ (fitted, c.expected) << c.given.toString();
        EXPECT_TRUE (ZREditorAspectFit::keepsRatio (fitted)) << c.given.toString();
        EXPECT_TRUE (ZREditorAspectFit::isWithin (fitted, limits768)) << c.given.toString();
    }
}

TEST (EditorAspectFit, AnAllowedTenToNineSizeStaysAsItIs)
{
    // Recomputing a side could spoil a valid size: 767 x 691 would become 690 high from its width,
    // or 768 wide, beyond the limit, from its height. Such sizes have to come back untouched.
    for (const auto size : { Size (767, 691), Size (255, 230), Size (700, 630), Size (501, 451), Size (500, 450) })
        EXPECT_EQ (ZREditorAspectFit::fitted (size, limits768), size) << size.toString();
}

TEST (EditorAspectFit, EveryHeightOfTheRangeGivesAnAllowedTenToNineSize)
{
    for (const auto userAreaHeight : { 300, 600, 768, 1055, 1415, 2160 })
    {
        const auto limits = ZREditorLayout::limitsForUserAreaHeight (userAreaHeight);

        // The sweep starts below the smallest allowed height and runs 50 past the largest, so both
        // ends of the clamping are exercised.
        for (int height = 1; height <= limits.maximumHeight + 50; ++height)
        {
            // Four times the height is far wider than ten to nine needs, so the width never
            // restricts the result.
            const auto fitted = ZREditorAspectFit::largestInside ({ 4 * height, height }, limits);
            EXPECT_TRUE (ZREditorAspectFit::keepsRatio (fitted)) << userAreaHeight << ": " << fitted.toString();
            EXPECT_TRUE (ZREditorAspectFit::isWithin (fitted, limits)) << userAreaHeight << ": " << fitted.toString();
        }
    }
}

TEST (EditorAspectFit, ReadsTheLimitsOfAConstrainer)
{
    juce::ComponentBoundsConstrainer constrainer;
    // The arguments are minimum width, minimum height, maximum width and maximum height.
    constrainer.setSizeLimits (255, 230, 767, 691);
    EXPECT_EQ (ZREditorAspectFit::limitsOf (constrainer), limits768);
}
} // namespace
