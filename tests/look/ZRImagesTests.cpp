/*
 * Checks the icon registry by looking names up, painting the drawables onto transparent canvases
 * and counting the pixels they cover. Lookups hand out shared drawables, so recolouring has to
 * work on a copy, and one test paints both to prove that the shared one keeps its black. The last
 * test reads the SVG sources themselves and holds them to the plain black shapes that this
 * recolouring relies on.
 */
#include <BinaryData.h>
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "look/ZRImages.h"

namespace
{
juce::Image paint (const juce::Drawable& drawable, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // Centred placement keeps the drawable's proportions, so an icon that is not square leaves
    // transparent bands, which coverage skips.
    drawable.drawWithin (g, juce::Rectangle<float> ((float) size, (float) size), juce::RectanglePlacement::centred, 1.0f);
    return image;
}

/** Counts the clearly covered pixels, and those among them not of the colour given. */
std::pair<int, int> coverage (const juce::Image& image, juce::Colour colour)
{
    int covered = 0, otherColour = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            // Faint edge pixels are left out because their colour is stored multiplied by alpha
            // and comes back imprecise. At alpha 128 one stored step is already about two levels
            // of colour, which the tolerance of 8 below absorbs.
            if (pixel.getAlpha() < 128)
                continue;

            ++covered;

            if (std::abs (pixel.getRed() - colour.getRed()) > 8 || std::abs (pixel.getGreen() - colour.getGreen()) > 8
                || std::abs (pixel.getBlue() - colour.getBlue()) > 8)
                ++otherColour;
        }
    }

    return { covered, otherColour };
}

TEST (ZRImages, RegistryHoldsEverySvgAndPngButTheSecondMagnifier)
{
    const auto& map = ZRImages::images().map;
    // An exact count, so adding or removing a registered icon means changing this number too.
    EXPECT_EQ (map.size(), 130u);

    for (const auto& [name, drawable] : map)
        EXPECT_NE (drawable, nullptr) << name;

    // Names are registered without their file type: import is found, while import_svg in the next
    // list is not. A name that is not registered, the empty one included, gives null.
    for (const char* name : { "import", "Icon256", "Icon1024", "magnify", "LF_Logo_withtext", "sound_xylopohne_on" })
        EXPECT_NE (ZRImages::get (name), nullptr) << name;

    for (const char* name : { "import_svg", "magnify_svg2", "magnify2", "", "Piano_C3", "MontserratBold" })
        EXPECT_EQ (ZRImages::get (name), nullptr) << name;
}

TEST (ZRImages, RepeatedLookupsReturnTheSharedDrawable)
{
    EXPECT_EQ (ZRImages::get ("import"), ZRImages::get ("import"));
}

TEST (ZRImages, RasterIconsHaveTheirDocumentedSizes)
{
    for (const auto& [name, side] : { std::pair { "Icon256", 256 }, std::pair { "Icon1024", 1024 } })
    {
        // The cast gives null both for a missing name and for a drawable that is not a raster
        // image, so the assertion below covers both before the pointer is used.
        const auto* drawable = dynamic_cast<juce::DrawableImage*> (ZRImages::get (name));
        ASSERT_NE (drawable, nullptr) << name;
        EXPECT_EQ (drawable->getImage().getWidth(), side);
        EXPECT_EQ (drawable->getImage().getHeight(), side);
        EXPECT_TRUE (drawable->getImage().hasAlphaChannel());
    }
}

TEST (ZRImages, EveryIconDrawsSomethingInsideItsBox)
{
    for (const auto& [name, drawable] : ZRImages::images().map)
    {
        ASSERT_NE (drawable, nullptr) << name;
        EXPECT_FALSE (drawable->getDrawableBounds().isEmpty()) << name;
        // Only the count of covered pixels is used, so the colour passed makes no difference and
        // icons that are not black pass as well.
        EXPECT_GT (coverage (paint (*drawable, 48), juce::Colours::black).first, 10) << name;
    }
}

TEST (ZRImages, RecolouredCopyPaintsOnlyTheNewColourAndTheRegistryStaysBlack)
{
    const auto red = juce::Colour (0xffff2010);

    for (const char* name : { "import", "dice_black_on", "setting_off", "reset_on", "LF_Logo_withtext", "play" })
    {
        const auto* shared = ZRImages::get (name);
        ASSERT_NE (shared, nullptr) << name;

        // The registry's drawable is shared by its callers, so replacing the colour on it directly
        // would change the icon everywhere it is used.
        auto copy = shared->createCopy();
        copy->replaceColour (juce::Colours::black, red);

        const auto [recolouredPixels, notRed] = coverage (paint (*copy, 64), red);
        EXPECT_GT (recolouredPixels, 20) << name;
        EXPECT_EQ (notRed, 0) << name;

        // The shared drawable is painted after its copy was recoloured, since painting it earlier
        // could not show a change leaking back. Equal shapes at equal size must cover the same
        // number of pixels.
        const auto [blackPixels, notBlack] = coverage (paint (*ZRImages::get (name), 64), juce::Colours::black);
        EXPECT_EQ (blackPixels, recolouredPixels) << name;
        EXPECT_EQ (notBlack, 0) << name;
    }
}

TEST (ZRImages, IconsUseOnlyPlainShapesAndColours)
{
    // What the framework's reader draws exactly: no text, no opacity, no styles.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);

        // Matching anywhere in the name also takes in resources whose type suffix carries a
        // number, such as magnify_svg2.
        if (! name.contains ("_svg"))
            continue;

        int size = 0;
        const auto text = juce::String::fromUTF8 (BinaryData::getNamedResource (name.toRawUTF8(), size), size);

        for (const char* banned : { "<text", "opacity", "<style", "style=", "class=", "<image", "gradient", "<use" })
            EXPECT_FALSE (text.contains (banned)) << name << " has " << banned;

        // These icons may use other colours and skip only the black check; the banned constructs
        // above apply to them too.
        const bool keepsItsColours = name.containsIgnoreCase ("white") || name.containsIgnoreCase ("green")
                                     || name.startsWith ("arrow_down_o") || name.startsWith ("arrow_up_o")
                                     || name.startsWith ("arrow_left_o") || name.startsWith ("arrow_right_o");

        if (! keepsItsColours)
        {
            auto rest = text;

            // Each pass drops the text up to and including the next #, so the text shrinks and the
            // loop ends. Six zeros must follow each #, so the short form #000 fails as well.
            // Replacing black with another colour would leave any other fill as it was.
            while (rest.contains ("#"))
            {
                rest = rest.fromFirstOccurrenceOf ("#", false, false);
                EXPECT_TRUE (rest.startsWith ("000000")) << name << " uses #" << rest.substring (0, 6);
            }
        }
    }
}
} // namespace
