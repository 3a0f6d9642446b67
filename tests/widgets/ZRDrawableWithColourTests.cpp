/*
 * Checks a holder that keeps its own recoloured copy of a registry image and rebuilds it when it
 * is given a different colour. The image name has to be set before the first colour change, as
 * that is when the image is looked up. The registry's drawable is shared and must stay black.
 */
#include <gtest/gtest.h>

#include "WidgetTestHelpers.h"
#include "widgets/ZRDrawableWithColour.h"

using lumenfold::test::registerTestIcon;

namespace
{
const juce::String squareIcon { "test_square_icon" };

// Paints the drawable over a 10 x 10 image at full opacity and reads the middle, which a square
// icon covers.
juce::Colour colourOf (const juce::Drawable& drawable)
{
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    drawable.drawWithin (g, { 0.0f, 0.0f, 10.0f, 10.0f }, juce::RectanglePlacement::centred, 1.0f);
    return image.getPixelAt (5, 5);
}
} // namespace

TEST (ZRDrawableWithColour, BlackFirstLeavesItEmptyAndAnotherColourBuildsTheRecolouredIcon)
{
    registerTestIcon (squareIcon, 10.0f, 10.0f);

    ZRDrawableWithColour holder;
    holder.imageName = squareIcon;
    EXPECT_EQ (holder.colour, juce::Colours::black);

    // The holder starts out black, so this counts as no change and nothing is built.
    holder.updateColour (juce::Colours::black);
    EXPECT_EQ (holder.drawable, nullptr);

    holder.updateColour (juce::Colours::red);
    ASSERT_NE (holder.drawable, nullptr);
    EXPECT_EQ (colourOf (*holder.drawable), juce::Colours::red);

    // The same colour again keeps the copy it has.
    const auto* built = holder.drawable.get();
    holder.updateColour (juce::Colours::red);
    EXPECT_EQ (holder.drawable.get(), built);

    holder.updateColour (juce::Colours::blue);
    ASSERT_NE (holder.drawable, nullptr);
    EXPECT_EQ (colourOf (*holder.drawable), juce::Colours::blue);

    // The registry's own drawable is still black.
    EXPECT_EQ (colourOf (*ZRImages::get (squareIcon)), juce::Colours::black);
}

TEST (ZRDrawableWithColour, AnUnregisteredImageStaysEmpty)
{
    ZRDrawableWithColour holder;
    holder.imageName = "no_such_icon";
    holder.updateColour (juce::Colours::red);

    EXPECT_EQ (holder.drawable, nullptr);
    // The colour is stored even though no copy could be made.
    EXPECT_EQ (holder.colour, juce::Colours::red);
}
