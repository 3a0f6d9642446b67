#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "look/ZRColours.h"
#include "look/ZRComboLAF.h"
#include "look/ZRContrast.h"

// Texts of the combo lists that must be read, painted on their background and
// measured by the contrast of their strongest pixel.

namespace
{
struct Look
{
    const char* name;
    juce::uint32 background;
    juce::uint32 main;
};

// The default look, a light one, a dim main colour on black, and a main
// colour close to its background.
const Look looks[] = {
    {"default", 0xff060909, 0xff00f0ff},
    {"light", 0xffeeeeee, 0xff1a4f8a},
    {"dim on black", 0xff000000, 0xff3050a0},
    {"grey on grey", 0xff303030, 0xff8a8a8a},
};

/** The largest contrast any pixel of the image has with the background. */
double strongestContrast (const juce::Image& image, juce::Colour background)
{
    auto strongest = 1.0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = juce::jmax (strongest, ZRContrast::ratio (image.getPixelAt (x, y), background));

    return strongest;
}

/** A box of the given height as the list's target, so the list sizes its texts from it. */
struct ComboList
{
    explicit ComboList (const Look& colours, int boxHeight = 100)
    {
        look.comboBackgroundColour = juce::Colour (colours.background);
        look.comboMainColour = juce::Colour (colours.main);
        box.setSize (400, boxHeight);
        options = look.getOptionsForComboBoxPopupMenu (box, label);
    }

    template <typename Draw>
    juce::Image paint (int width, int height, Draw&& draw)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (look.comboBackgroundColour);
        draw (g);
        return image;
    }

    ZRComboLAF look;
    juce::ComboBox box;
    juce::Label label;
    juce::PopupMenu::Options options;
};

//==============================================================================
TEST (Contrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR (ZRContrast::ratio (juce::Colours::black, juce::Colours::white), 21.0, 1.0e-6);
    EXPECT_NEAR (ZRContrast::ratio (juce::Colours::white, juce::Colours::black), 21.0, 1.0e-6);
    EXPECT_NEAR (ZRContrast::ratio (juce::Colour (0xff777777), juce::Colour (0xff777777)), 1.0, 1.0e-9);
    EXPECT_NEAR (ZRContrast::ratio (ZRColours::mainColour, ZRColours::background), 14.19, 0.01);
}

TEST (Contrast, ReadableShadeIsTheFaintestThatReachesTheRatioAndNeverBelowThePreferredAlpha)
{
    for (const auto& l : looks)
    {
        const juce::Colour bg (l.background), text (l.main);

        for (const auto preferred : {0.0f, 0.15f, 0.4f, 0.5f, 0.8f, 1.0f})
        {
            const auto shade = ZRContrast::readableOn (bg, text, preferred);
            const auto reached = ZRContrast::ratio (bg.overlaidWith (shade), bg);

            EXPECT_EQ (shade.withAlpha ((juce::uint8) 0xff), text) << l.name;
            EXPECT_GE (shade.getAlpha(), (int) std::ceil (preferred * 255.0f)) << l.name << " " << preferred;

            if (ZRContrast::ratio (text, bg) >= ZRContrast::readableRatio)
            {
                EXPECT_GE (reached, ZRContrast::readableRatio) << l.name << " " << preferred;

                // One step fainter would no longer read, unless that is below the preference.
                if (shade.getAlpha() > (int) std::ceil (preferred * 255.0f))
                {
                    EXPECT_LT (ZRContrast::ratio (bg.overlaidWith (shade.withAlpha ((juce::uint8) (shade.getAlpha() - 1))), bg),
                               ZRContrast::readableRatio)
                        << l.name << " " << preferred;
                }
            }
            else
            {
                EXPECT_EQ (shade.getAlpha(), 0xff) << l.name << ": the look has nothing stronger";
            }
        }
    }
}

TEST (Contrast, ComboListHeadingsAndTheNoChoicesNoteReadOnTheirBackground)
{
    for (const auto& l : looks)
    {
        ComboList list (l);
        const juce::Colour bg (l.background);
        const auto reachable = juce::jmin (ZRContrast::readableRatio, ZRContrast::ratio (juce::Colour (l.main), bg));

        // A device type's heading in the audio-device list.
        const auto heading = list.paint (200, 72, [&] (juce::Graphics& g)
                                         { list.look.drawPopupMenuSectionHeaderWithOptions (g, {0, 0, 200, 72}, "ALSA", list.options); });
        EXPECT_GE (strongestContrast (heading, bg), reachable - 0.1) << l.name << ": heading";
        EXPECT_GE (ZRContrast::ratio (bg.overlaidWith (list.look.getHeadingColour()), bg), reachable - 0.01) << l.name;

        // The note an empty list shows in place of entries, as the framework adds it.
        juce::PopupMenu::Item note ("(no choices)");
        note.isEnabled = false;

        for (const auto highlighted : {false, true})
        {
            const auto item = list.paint (400, 90, [&] (juce::Graphics& g)
                                          { list.look.drawPopupMenuItemWithOptions (g, {0, 0, 400, 90}, highlighted, note, list.options); });
            EXPECT_GE (strongestContrast (item.getClippedImage ({10, 5, 380, 70}), bg), reachable - 0.1)
                << l.name << ": (no choices)" << (highlighted ? ", under the mouse" : "");
        }

        // Still dimmer than a heading where the look leaves room for it.
        EXPECT_LE (list.look.getUnavailableItemColour().getAlpha(), list.look.getHeadingColour().getAlpha()) << l.name;
    }
}
} // namespace
