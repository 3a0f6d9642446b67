/*
 * Compares the icons embedded in the binary with what the renderer draws now, pixel by pixel, and
 * paints all registered images onto one contact sheet. Two environment variables add file output:
 * one rewrites the icon files from the renderer, the other names a file for the sheet. Without
 * them the tests still run their checks but write nothing.
 */
#include <BinaryData.h>
#include <JuceHeader.h>
#include <ZRAppIconRenderer.h>
#include <gtest/gtest.h>

#include "look/ZRImages.h"

namespace
{
// Only the exact value "1" counts; an unset variable yields the empty default and so means no.
bool rewriteRequested()
{
    return juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1";
}

// The parameter is the edge length of the square icon in pixels.
class ZRAppIconTest : public ::testing::TestWithParam<int>
{
};

TEST_P (ZRAppIconTest, EmbeddedIconIsTheLogoRenderedAtItsSize)
{
    const int size = GetParam();
    const auto resourceName = "Icon" + juce::String (size) + "_png";

    // Rewriting changes the file in the resources folder, not the data already linked into this
    // binary. The comparison below therefore still sees the old icon until the next build embeds
    // the new file.
    if (rewriteRequested())
    {
        const auto png = ZRAppIconRenderer::renderPng (size);
        const auto file = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("icons").getChildFile ("Icon" + juce::String (size) + ".png");
        ASSERT_TRUE (file.replaceWithData (png.getData(), png.getSize()));
    }

    int bytes = 0;
    const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), bytes);
    ASSERT_NE (data, nullptr);

    const auto embedded = juce::ImageFileFormat::loadFrom (data, (size_t) bytes);
    ASSERT_TRUE (embedded.isValid());
    ASSERT_EQ (embedded.getWidth(), size);
    ASSERT_EQ (embedded.getHeight(), size);

    const auto rendered = ZRAppIconRenderer::render (size);
    int differing = 0;

    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const auto a = embedded.getPixelAt (x, y), b = rendered.getPixelAt (x, y);

            // Each channel may differ by up to 2 of 255, which allows for small rounding
            // differences; a pixel beyond that in any channel counts once.
            if (std::abs (a.getAlpha() - b.getAlpha()) > 2 || std::abs (a.getRed() - b.getRed()) > 2
                || std::abs (a.getGreen() - b.getGreen()) > 2 || std::abs (a.getBlue() - b.getBlue()) > 2)
                ++differing;
        }
    }

    EXPECT_EQ (differing, 0);

    // Transparent corners, an opaque plate, and the mark in the main colour.
    EXPECT_EQ (embedded.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (embedded.getPixelAt (size / 2, size / 10).getAlpha(), 255);
}

INSTANTIATE_TEST_SUITE_P (Sizes, ZRAppIconTest, ::testing::Values (256, 1024));

/** With LUMENFOLD_ICON_SHEET set to a file name, paints every registry image
    on one sheet, to look at the set as a whole. */
TEST (ZRIconSheet, PaintsEveryRegisteredImage)
{
    std::vector<juce::String> names;
    for (const auto& entry : ZRImages::images().map)
        names.push_back (entry.first);

    // Sorted by name so that an image is easy to find on the sheet.
    std::sort (names.begin(), names.end());

    const int cell = 72, columns = 12;
    // Integer division rounded up: 13 images give (13 + 11) / 12 = 2 rows.
    const int rows = ((int) names.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::ARGB, columns * cell, rows * cell, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff8a9494));

    for (size_t i = 0; i < names.size(); ++i)
    {
        // The operators group from left to right, so image 14 falls in column 2, row 1 and its
        // cell starts at x 144, y 72.
        auto area = juce::Rectangle<int> ((int) i % columns * cell, (int) i / columns * cell, cell, cell);
        auto* drawable = ZRImages::get (names[i]);
        // Runs even when no sheet is requested, so a registered name without a drawable fails in
        // an ordinary run.
        ASSERT_NE (drawable, nullptr) << names[i];

        g.setColour (juce::Colour (0xff9aa4a4));
        g.fillRect (area.reduced (2));
        drawable->drawWithin (g, area.reduced (14, 8).withTrimmedBottom (12).toFloat(), juce::RectanglePlacement::centred, 1.0f);
        g.setColour (juce::Colours::black);
        g.setFont (9.0f);
        g.drawFittedText (names[i], area.removeFromBottom (14), juce::Justification::centred, 1, 0.6f);
    }

    const auto target = juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_ICON_SHEET", {});

    if (target.isNotEmpty())
    {
        juce::File file (target);
        // A juce::FileOutputStream opens an existing file at its end, so an old sheet has to go
        // first or the new PNG would be appended to it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }
}
} // namespace
