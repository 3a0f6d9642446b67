/*
 * Paints the gradient button into an image in memory and compares single pixels with colours
 * worked out separately. The fixture gives the button a fixed size and two known colours; a test
 * then sets its flags, paints with or without the pressed state, and samples the fill, the margin
 * or the text. The images start out transparent, so an alpha of zero means that the button left a
 * pixel alone.
 */
#include <gtest/gtest.h>

#include "WidgetTestHelpers.h"
#include "look/ZRColours.h"
#include "widgets/ZRRadialGradientTextButton.h"

using lumenfold::test::coloursMatch;

namespace
{
// The text search relies on the main colour having far more green than the background, 0xf0
// against 0x20; other colours here must keep that order.
const juce::Colour faceBackground{0xff102030};
const juce::Colour faceMain{0xff00f0ff};

constexpr int width = 200, height = 60;

struct RadialButton : ::testing::Test
{
    RadialButton()
    {
        button.setSize (width, height);
        button.backgroundColour = faceBackground;
        button.mainColour = faceMain;
    }

    // Calls paintButton() directly, so the pressed state is simply an argument and no mouse or
    // window is needed.
    juce::Image paint (bool down)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        button.paintButton (g, false, down);
        return image;
    }

    /** The gradient's colour at the centre of pixel (x, y) for an edge mixed
        towards the background by amount. */
    static juce::Colour expectedFill (int x, int y, float amount)
    {
        // The gradient is radial, with the plain background colour in the centre and the mixed
        // colour at the bottom left corner. A larger amount means more background and so a fainter
        // edge.
        const juce::ColourGradient gradient (faceBackground, width / 2.0f, height / 2.0f,
                                             faceMain.interpolatedWith (faceBackground, amount), 0.0f, (float) height, true);
        const auto centre = juce::Point<float> (width / 2.0f, height / 2.0f);
        // The radius is the distance from the centre (100, 30) to the corner (0, 60), about 104.4.
        // Pixel (10, 50) has its centre about 91.8 away and so takes the colour at position 0.88.
        const auto radius = centre.getDistanceFrom ({0.0f, (float) height});
        const auto distance = centre.getDistanceFrom ({x + 0.5f, y + 0.5f});
        return gradient.getColourAtPosition (distance / radius);
    }

    /** The pixel with the most green, which for these colours is where the text
        covers the background fully. */
    static juce::Colour brightest (const juce::Image& image)
    {
        // Only a strictly greener pixel replaces the best one, so an image of one colour gives
        // back its corner pixel.
        auto best = image.getPixelAt (0, 0);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getGreen() > best.getGreen())
                    best = image.getPixelAt (x, y);

        return best;
    }

    ZRRadialGradientTextButton button;
};

// Points at different distances from the centre, all inside the face and away from its edge, so
// that neither the margin nor smoothed edges affect them.
const juce::Point<int> samplePoints[] = {{100, 30}, {60, 30}, {20, 45}, {170, 12}, {10, 50}};
} // namespace

TEST_F (RadialButton, StartsOpaqueTogglingAndWithTheFactoryColours)
{
    // A new button is needed here, since the fixture has already replaced the colours of its own.
    ZRRadialGradientTextButton fresh;

    EXPECT_TRUE (fresh.isOpaque());
    EXPECT_TRUE (fresh.getClickingTogglesState());
    EXPECT_FALSE (fresh.ignoreContextClicks);
    EXPECT_FALSE (fresh.hideBackground);
    EXPECT_TRUE (fresh.alwaysFilled);
    EXPECT_EQ (fresh.backgroundColour, ZRColours::background);
    EXPECT_EQ (fresh.mainColour, ZRColours::mainColour);
    EXPECT_FLOAT_EQ (fresh.cornerPercent, 3.0f);
    EXPECT_EQ (fresh.textMarginX, 0);
    EXPECT_NEAR (fresh.textHeightPercent, 32.3085f, 1.0e-4f);
}

// An amount of 0.92 leaves 8 % of the main colour at the gradient's edge, and 0.6 leaves 40 %.
// Being on and being pressed do not add up. The button has no text here, so the samples see
// nothing but the fill.
TEST_F (RadialButton, FillsTheGradientWeakerWhenOffThanWhenOnOrPressed)
{
    struct Case
    {
        const char* name;
        bool on, down;
        float amount;
    };

    const Case cases[] = {
        {"off", false, false, 0.92f},
        {"on", true, false, 0.6f},
        {"pressed", false, true, 0.6f},
        {"on and pressed", true, true, 0.6f},
    };

    for (const auto& c : cases)
    {
        // The rows share one button, so each sets the toggle state itself instead of relying on
        // the row before.
        SCOPED_TRACE (c.name);
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = paint (c.down);

        for (const auto p : samplePoints)
        {
            SCOPED_TRACE (p.toString());
            EXPECT_TRUE (coloursMatch (image.getPixelAt (p.x, p.y), expectedFill (p.x, p.y, c.amount), 3))
                << image.getPixelAt (p.x, p.y).toDisplayString (true) << " instead of "
                << expectedFill (p.x, p.y, c.amount).toDisplayString (true);
        }

        // The 2.5 px margin round the face shows the opaque background.
        EXPECT_EQ (image.getPixelAt (0, 30), faceBackground);
        EXPECT_EQ (image.getPixelAt (100, 0), faceBackground);
        EXPECT_EQ (image.getPixelAt (199, 59), faceBackground);
    }
}

TEST_F (RadialButton, NotAlwaysFilledAndOffShowsOnlyTheBackgroundAndDimmedText)
{
    button.alwaysFilled = false;
    button.setButtonText ("MIXW");

    const auto image = paint (false);

    for (const auto p : {juce::Point<int> (5, 5), juce::Point<int> (100, 5), juce::Point<int> (10, 50)})
        EXPECT_EQ (image.getPixelAt (p.x, p.y), faceBackground);

    // The dimmed text is the main colour at 0xb2 of 255, about 70 %, over the background. Its
    // green comes to about 32 + 0.7 * 208 = 177, clearly apart from the full 240.
    EXPECT_TRUE (coloursMatch (brightest (image), faceBackground.overlaidWith (faceMain.withAlpha ((juce::uint8) 0xb2))))
        << brightest (image).toDisplayString (true);

    // Pressed, still off: no fill either; the text stays dim.
    const auto pressed = paint (true);
    EXPECT_EQ (pressed.getPixelAt (10, 50), faceBackground);
    EXPECT_TRUE (coloursMatch (brightest (pressed), faceBackground.overlaidWith (faceMain.withAlpha ((juce::uint8) 0xb2))));
}

// Being on brings the fill back even without alwaysFilled. The fill's green reaches at most about
// 115, so the brightest pixel still belongs to the text.
TEST_F (RadialButton, TheTextIsInTheFullMainColourWhileOn)
{
    button.alwaysFilled = false;
    button.setButtonText ("MIXW");
    button.setToggleState (true, juce::dontSendNotification);

    const auto image = paint (false);

    EXPECT_TRUE (coloursMatch (brightest (image), faceMain)) << brightest (image).toDisplayString (true);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (10, 50), expectedFill (10, 50, 0.6f), 3));
}

// Only the margin is left out: the face keeps its gradient, which still starts from the background
// colour in the centre.
TEST_F (RadialButton, HiddenBackgroundLeavesTheMarginUntouched)
{
    button.hideBackground = true;

    const auto image = paint (false);

    EXPECT_EQ (image.getPixelAt (0, 30).getAlpha(), 0);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (60, 30), expectedFill (60, 30, 0.92f), 3));
}

// A button that is not opaque strokes a line along its bounds. The visible half of that line ends
// 0.5 px in and the face starts at 2.5 px, so pixel row 1 must stay empty.
TEST_F (RadialButton, ANonOpaqueButtonOutlinesItsAreaInsteadOfFillingIt)
{
    button.setOpaque (false);

    const auto image = paint (false);

    // The outline's 1 px stroke is centred on the edge: half of it shows.
    EXPECT_GT (image.getPixelAt (100, 0).getAlpha(), 0);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (100, 0).withAlpha (1.0f), faceBackground, 2));

    // Between the outline and the face, whose margin is 2.5 px, nothing.
    EXPECT_EQ (image.getPixelAt (100, 1).getAlpha(), 0);
}
