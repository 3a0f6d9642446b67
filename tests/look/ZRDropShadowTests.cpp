/*
 * Checks the shadow's blur tables, the blur on a bare mask, and finished shadows read back pixel
 * by pixel. Apart from the margin test, the drawing tests go through drawShadow, which paints onto
 * a fresh opaque canvas, and then look for pixels that no longer have the starting colour. The
 * expected columns and rows are worked out by hand from the path, offset and radius, so changing
 * one of these in a test means reworking its limits. The margin test has a larger, transparent
 * canvas of its own, where alpha alone shows how far the shadow reaches.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "look/ZRDropShadow.h"

namespace
{
constexpr int side = 80;
// Opaque, so a pixel that nothing was drawn on reads back as exactly this value and touched can
// test for plain equality.
const auto background = juce::Colour (0xff102030);

juce::Image blankCanvas()
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    image.clear (image.getBounds(), background);
    return image;
}

juce::Path square (float x, float y, float size)
{
    juce::Path path;
    path.addRectangle (x, y, size, size);
    return path;
}

// The clip is in canvas coordinates and is set before the shadow is drawn. Its default is the
// whole canvas, which gives the full drawing that a clipped one can be compared with.
juce::Image drawShadow (const ZRDropShadow& shadow, const juce::Path& path, juce::Rectangle<int> clip = { 0, 0, side, side })
{
    auto image = blankCanvas();
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    shadow.drawForPath (g, path);
    return image;
}

bool touched (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y) != background;
}

TEST (ZRDropShadow, DivisionTablesMatchThePublishedStackBlurValues)
{
    const std::tuple<int, int, int> cases[] = { { 0, 512, 9 }, { 1, 512, 11 }, { 2, 456, 12 }, { 3, 512, 13 },
                                                { 4, 328, 13 }, { 8, 405, 15 }, { 15, 512, 17 }, { 254, 259, 24 } };

    for (const auto& [r, mul, shr] : cases)
    {
        EXPECT_EQ (ZRDropShadow::stackblurMul[(size_t) r], mul) << r;
        EXPECT_EQ (ZRDropShadow::stackblurShr[(size_t) r], shr) << r;
    }

    // Multiplying by mul and shifting right by shr takes the place of dividing by (r + 1)². For r
    // = 2, 456 / 2^12 is 0.1113, and times 9 that gives 1.002, inside the 0.004 allowed.
    for (int r = 0; r < 255; ++r)
    {
        const double divisor = (r + 1.0) * (r + 1.0);
        const double quotient = ZRDropShadow::stackblurMul[(size_t) r] / std::pow (2.0, ZRDropShadow::stackblurShr[(size_t) r]);
        EXPECT_NEAR (quotient * divisor, 1.0, 0.004) << r;
    }
}

TEST (ZRDropShadow, BlurKeepsAFlatFieldFlatAndSpreadsAPointSymmetrically)
{
    juce::Image mask (juce::Image::SingleChannel, 21, 21, true);
    mask.clear (mask.getBounds(), juce::Colours::white);
    ZRDropShadow::blur (mask, 4);

    // The loop runs right up to the borders, because a blur that counted the pixels beyond the
    // mask as empty would darken the outermost 4 rows and columns first.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ (mask.getPixelAt (x, y).getAlpha(), 255) << x << "," << y;

    mask.clear (mask.getBounds(), juce::Colours::transparentBlack);
    mask.setPixelAt (10, 10, juce::Colours::white);
    ZRDropShadow::blur (mask, 3);

    for (int y = 0; y < 21; ++y)
    {
        for (int x = 0; x < 21; ++x)
        {
            const auto alpha = mask.getPixelAt (x, y).getAlpha();
            // The point is the middle of 21 pixels, so 20 - x mirrors a column about it: 8 pairs
            // with 12.
            EXPECT_EQ (alpha, mask.getPixelAt (20 - x, y).getAlpha());
            EXPECT_EQ (alpha, mask.getPixelAt (x, 20 - y).getAlpha());

            if (std::abs (x - 10) > 3 || std::abs (y - 10) > 3)
            {
                EXPECT_EQ (alpha, 0) << x << "," << y;
            }
        }
    }

    // Weights fall off linearly: the centre takes (r + 1)² / (r + 1)⁴ of the point.
    EXPECT_NEAR (mask.getPixelAt (10, 10).getAlpha(), 255.0 * 16.0 / 256.0, 1.0);
}

TEST (ZRDropShadow, ShadowStaysWithinTheBlurReachOfThePath)
{
    const ZRDropShadow shadow { juce::Colours::black, 6, { 3, -2 } };
    const auto image = drawShadow (shadow, square (30.0f, 30.0f, 10.0f));

    // The path's pixels, moved by the offset, cover columns 33..42 and rows 28..37.
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // With the blur's 6 pixels on each side this allows columns 27 to 48 and rows 22 to
            // 43.
            const bool inReach = x >= 33 - 6 && x <= 42 + 6 && y >= 28 - 6 && y <= 37 + 6;

            if (! inReach)
            {
                ASSERT_FALSE (touched (image, x, y)) << x << "," << y;
            }
        }
    }

    EXPECT_TRUE (touched (image, 37, 32));
    // Column 30 is left of the moved square, so colour here can come only from the blur.
    EXPECT_TRUE (touched (image, 33 - 3, 32));
}

TEST (ZRDropShadow, TransparentColourAndEmptyPathDrawNothing)
{
    const auto clear = drawShadow ({ juce::Colours::red.withAlpha (0.0f), 8, {} }, square (20.0f, 20.0f, 30.0f));
    const auto empty = drawShadow ({ juce::Colours::red, 8, {} }, juce::Path());

    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            ASSERT_FALSE (touched (clear, x, y));
            ASSERT_FALSE (touched (empty, x, y));
        }
    }
}

TEST (ZRDropShadow, ClippedDrawEqualsTheFullDrawInsideTheClip)
{
    const ZRDropShadow shadow { juce::Colour (0xcc40f0a0), 5, { 1, 2 } };
    const auto path = square (15.0f, 20.0f, 40.0f);
    const auto full = drawShadow (shadow, path);

    // The moved square covers columns 16 to 55 and rows 22 to 61. The first clip ends at row 18
    // and meets only the blurred fringe, the second holds the lower right corner, and the third is
    // 3 columns wide, narrower than the radius of 5. Pixels inside each clip depend on path pixels
    // outside it, so a mask cut off at the clip's edge would give different values here.
    for (const auto clip : { juce::Rectangle<int> (10, 10, 12, 9), juce::Rectangle<int> (50, 55, 20, 20),
                             juce::Rectangle<int> (30, 0, 3, 80) })
    {
        const auto clipped = drawShadow (shadow, path, clip);

        for (int y = 0; y < side; ++y)
        {
            for (int x = 0; x < side; ++x)
            {
                if (clip.contains (x, y))
                {
                    // The blurred masks agree exactly; painting through a clip
                    // region may round the blend one step differently.
                    const auto a = clipped.getPixelAt (x, y), b = full.getPixelAt (x, y);
                    // The channels are widened to int before the subtraction, so a negative
                    // difference does not wrap round.
                    ASSERT_LE (std::abs (a.getRed() - b.getRed()), 1) << x << "," << y;
                    ASSERT_LE (std::abs (a.getGreen() - b.getGreen()), 1) << x << "," << y;
                    ASSERT_LE (std::abs (a.getBlue() - b.getBlue()), 1) << x << "," << y;
                }
                else
                {
                    ASSERT_FALSE (touched (clipped, x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST (ZRDropShadow, AreaTooSmallAfterTheClipDrawsNothing)
{
    // A clip far from the path leaves an area of at most 2 pixels across.
    const ZRDropShadow shadow { juce::Colours::black, 1, {} };
    // The square ends at column 13 and the clip starts at column 18, which leaves four columns
    // between them.
    const auto image = drawShadow (shadow, square (10.0f, 10.0f, 4.0f), { 18, 10, 10, 10 });

    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            ASSERT_FALSE (touched (image, x, y));
}

TEST (ZRDropShadow, MarginFollowsTheRadiusWhileTheBlurIsLimited)
{
    // The blur reaches r pixels past the path, r limited to 2..254, but the mask
    // only extends radius + 1: a radius of 0 is cut at 1 pixel. At radius 300
    // the blur stops at 254, where the weight of the edge rounds to nothing.
    const std::tuple<int, int, int> cases[] = { { 0, 1, 2 }, { 1, 2, 3 }, { 2, 2, 3 }, { 300, 120, 255 } };

    for (const auto& [radius, lit, dark] : cases)
    {
        // Large enough for radius 300: the farthest pixels read are columns 145 and 954, both
        // inside the image.
        juce::Image image (juce::Image::ARGB, 1100, 1100, true);
        juce::Graphics g (image);
        ZRDropShadow { juce::Colours::black, radius, {} }.drawForPath (g, square (400.0f, 400.0f, 300.0f));

        // The path covers columns 400..699; a row through its middle.
        EXPECT_GT (image.getPixelAt (400 - lit, 550).getAlpha(), 0) << radius;
        // For radius 0, column 399 must be lit and column 398 empty. The right side repeats this
        // with 700 and 701, so a margin that is short on one side only is noticed.
        EXPECT_EQ (image.getPixelAt (400 - dark, 550).getAlpha(), 0) << radius;
        EXPECT_GT (image.getPixelAt (699 + lit, 550).getAlpha(), 0) << radius;
        EXPECT_EQ (image.getPixelAt (699 + dark, 550).getAlpha(), 0) << radius;
    }
}
} // namespace
