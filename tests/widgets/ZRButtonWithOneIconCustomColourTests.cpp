/*
 * Paints the one-icon button into images and reads pixels back to check where its icon lands, in
 * which colour and at what opacity, and compares drawable pointers to see when the recoloured copy
 * is rebuilt. The tests build their own buttons and share the image registry, which the fixture
 * fills with a tall black icon before a button looks it up by name. Painting uses the copy made at
 * the last rebuild, so a colour or toggle change shows up only once a rebuild has run. Clicks are
 * posted as messages, so the message queue has to run between triggering a click and looking at
 * its result.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "WidgetTestHelpers.h"
#include "look/ZRColours.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

using lumenfold::test::hasAnyVisiblePixel;
using lumenfold::test::registerTestIcon;
using lumenfold::test::snapshot;

namespace
{
/** Half as wide as high, so that fitting it shows whether the aspect ratio is kept. */
const juce::String tallIcon { "test_tall_icon" };

// Registers the icon before each test body. A name already taken is left alone, so later tests in
// the same process reuse the first drawable.
struct IconButton : ::testing::Test
{
    IconButton() { registerTestIcon (tallIcon, 10.0f, 20.0f); }
};

/** The columns of row y that have any opacity, as [first, last]; {-1, -1} when none. */
std::pair<int, int> paintedColumns (const juce::Image& image, int y)
{
    // -1 is not a valid column, so it marks that no painted pixel has been met and is also the
    // result for a blank row.
    int first = -1, last = -1;

    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, y).getAlpha() != 0)
        {
            // The first hit is kept while the last one moves on with each further hit. Gaps
            // between them go unnoticed: opacity in columns 3 and 7 alone gives {3, 7}.
            if (first < 0)
                first = x;

            last = x;
        }

    return { first, last };
}

// The same scan down column x: the first and last row with any opacity, both inclusive, or {-1,
// -1} for a blank column.
std::pair<int, int> paintedRows (const juce::Image& image, int x)
{
    int first = -1, last = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getAlpha() != 0)
        {
            if (first < 0)
                first = y;

            last = y;
        }

    return { first, last };
}
} // namespace

TEST_F (IconButton, DrawsTheIconInItsMainColourCentredWithItsAspectRatioKept)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    button.setSize (100, 100);
    // Switched on because the off state draws at half opacity by default, and a half transparent
    // centre pixel would not equal opaque orange.
    button.setToggleState (true, juce::dontSendNotification);
    button.setMainColour (juce::Colours::orange);

    // The 10 x 20 icon is scaled by 5 to 50 x 100 and starts at x = (100 - 50) / 2 = 25, so its
    // last column is 25 + 50 - 1 = 74.
    const auto image = snapshot (button);

    // A 1:2 icon in a square: full height, half the width, centred.
    EXPECT_EQ (paintedColumns (image, 50), std::make_pair (25, 74));
    EXPECT_EQ (paintedRows (image, 50), std::make_pair (0, 99));
    EXPECT_EQ (image.getPixelAt (50, 50), juce::Colours::orange);
}

TEST_F (IconButton, PlacesTheIconByInsetAndOffsets)
{
    struct Case
    {
        int w, h;
        float inset, offsetX, offsetY;
        std::pair<int, int> columns, rows; // painted extent through the icon's centre
    };

    // In the second case the inset is 25 px, so the icon starts at 25 + (150 - 25) / 2 = 87.5 and
    // ends at 112.5; columns 87 and 112 are half covered and still count. An x offset of 10 % of
    // 200 px moves 87 to 107, and a y offset of -19 % of 100 px moves row 25 to 6.
    const Case cases[] = {
        // Inset of 10 % of the height on every side: a 80 px high icon, 40 wide.
        { 100, 100, 10.0f, 0.0f, 0.0f, { 30, 69 }, { 10, 89 } },
        // Wide button: the inset still comes from the height, and the 150 x 50
        // area holds a 25 px wide icon in its middle.
        { 200, 100, 25.0f, 0.0f, 0.0f, { 87, 112 }, { 25, 74 } },
        // x offset in percent of the width, y offset in percent of the height.
        { 200, 100, 25.0f, 10.0f, 0.0f, { 107, 132 }, { 25, 74 } },
        { 200, 100, 25.0f, 0.0f, -19.0f, { 87, 112 }, { 6, 55 } },
        // The arrows' placement: a 34 px square area 19 px down, the icon 17 px
        // wide from x = 41.5, so the edge columns are partly covered.
        { 100, 100, 33.0f, 0.0f, 19.0f, { 41, 58 }, { 52, 85 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + " inset " + juce::String (c.inset)
                      + " offsets " + juce::String (c.offsetX) + ", " + juce::String (c.offsetY));

        // The button stays off and so draws at half opacity, which is enough here because the
        // scans count any alpha above zero.
        ZRButtonWithOneIconCustomColour button (tallIcon);
        button.setSize (c.w, c.h);
        button.iconInsetPercent = c.inset;
        button.iconOffsetXPercent = c.offsetX;
        button.iconOffsetYPercent = c.offsetY;

        // The scan lines run through the centre of the computed area, so they cross the icon
        // wherever the offsets move it. In the last case that centre is (50, 69).
        const auto area = ZRButtonWithOneIconCustomColour::iconArea ((float) c.w, (float) c.h, c.inset, c.offsetX, c.offsetY);
        const auto image = snapshot (button);
        const auto centre = area.getCentre().toInt();

        EXPECT_EQ (paintedColumns (image, centre.y), c.columns);
        EXPECT_EQ (paintedRows (image, centre.x), c.rows);
    }
}

TEST_F (IconButton, DrawsNothingAtAnInsetOfHalfTheHeightOrMore)
{
    // At 50 % the two insets use up the whole height, and beyond that the height would be
    // negative. The 300 px width still leaves 200 px between the insets at 50 %, which shows that
    // a lack of height alone empties the area.
    for (const auto inset : { 50.0f, 60.0f, 100.0f })
    {
        for (const auto width : { 100, 300 })
        {
            SCOPED_TRACE (juce::String (inset) + " % on " + juce::String (width) + " px");

            ZRButtonWithOneIconCustomColour button (tallIcon);
            button.setSize (width, 100);
            button.iconInsetPercent = inset;
            button.setToggleState (true, juce::dontSendNotification);

            EXPECT_TRUE (ZRButtonWithOneIconCustomColour::iconArea ((float) width, 100.0f, inset, 0.0f, 0.0f).isEmpty());
            EXPECT_FALSE (hasAnyVisiblePixel (snapshot (button)));
        }
    }
}

TEST_F (IconButton, DrawsAtTheOnOpacityWhenOnOrPressedAndTheOffOpacityOtherwise)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    button.setSize (40, 40);
    button.onAlpha = 0.8f;
    button.offAlpha = 0.3f;

    // Calls paintButton directly, as the pressed state is one of its arguments and no mouse is
    // needed. Each call starts from a cleared image, since drawing over an earlier result would
    // add up the opacities.
    const auto alphaAtCentre = [&button] (bool on, bool down)
    {
        button.setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        button.paintButton (g, false, down);
        return (int) image.getPixelAt (20, 20).getAlpha();
    };

    // The expected alphas are 76.5 and 204 of 255; the tolerance of 2 absorbs rounding to whole
    // alpha steps.
    EXPECT_NEAR (alphaAtCentre (false, false), 0.3 * 255, 2.0);
    EXPECT_NEAR (alphaAtCentre (true, false), 0.8 * 255, 2.0);
    EXPECT_NEAR (alphaAtCentre (false, true), 0.8 * 255, 2.0);
}

TEST_F (IconButton, AnImageMissingFromTheRegistryGivesAButtonThatDrawsNothing)
{
    // Neither name may be registered by another test in the process, or the lookup would succeed.
    for (const auto& name : { juce::String(), juce::String ("no_such_icon") })
    {
        ZRButtonWithOneIconCustomColour button (name);
        button.setSize (50, 50);
        button.setToggleState (true, juce::dontSendNotification);
        // Goes through both ways to a rebuild, a changed colour and an explicit update, because
        // each has to cope with a missing image.
        button.setMainColour (juce::Colours::red);
        button.colourFollowsToggle = true;
        button.updateColour();

        EXPECT_EQ (button.icon, nullptr);
        EXPECT_FALSE (hasAnyVisiblePixel (snapshot (button)));
    }
}

TEST_F (IconButton, RebuildsTheIconOnlyWhenAColourChanges)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    // Kept for comparing addresses only. The button owns the drawable and replaces it on a
    // rebuild, so this pointer must not be dereferenced later.
    const auto* first = button.icon.get();
    ASSERT_NE (first, nullptr);

    // Both icon colours are the ones the button starts with, so the setters find nothing to
    // change. The background colour does change, but it is no part of the icon.
    button.setMainColour (ZRColours::mainColour);
    button.setOffColour (ZRColours::mainColour.withAlpha ((juce::uint8) 0x80));
    button.setBackgroundColour (juce::Colours::green);
    EXPECT_EQ (button.icon.get(), first);
    EXPECT_EQ (button.backgroundColour, juce::Colours::green);

    button.setMainColour (juce::Colours::red);
    EXPECT_NE (button.icon.get(), first);
    const auto* second = button.icon.get();

    // The off colour triggers a rebuild even though colourFollowsToggle is off and the icon is not
    // using that colour.
    button.setOffColour (juce::Colours::blue);
    EXPECT_NE (button.icon.get(), second);
}

TEST_F (IconButton, StartsWithTheFactoryColoursAndItsImageNameAsNameAndText)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);

    EXPECT_EQ (button.getName(), tallIcon);
    EXPECT_EQ (button.getButtonText(), tallIcon);
    EXPECT_TRUE (button.ignoreContextClicks);
    EXPECT_FALSE (button.colourFollowsToggle);
    EXPECT_EQ (button.mainColour, ZRColours::mainColour);
    EXPECT_EQ (button.offColour, ZRColours::mainColour.withAlpha ((juce::uint8) 0x80));
    EXPECT_EQ (button.backgroundColour, ZRColours::background);
    // Other tests leave the opacities unset and count on these defaults, full when on and visible
    // but weaker when off.
    EXPECT_FLOAT_EQ (button.onAlpha, 1.0f);
    EXPECT_FLOAT_EQ (button.offAlpha, 0.5f);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST_F (IconButton, ChangingTheTextKeepsTheIconOfTheImageNameGivenAtConstruction)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    button.setSize (100, 100);
    button.setToggleState (true, juce::dontSendNotification);

    button.setButtonText ("Spectator");
    // The new colour forces a rebuild after the text has changed. Had the image been looked up by
    // the button's text, the rebuild would search for "Spectator" and lose the icon.
    button.setMainColour (juce::Colours::yellow);

    ASSERT_NE (button.icon, nullptr);
    EXPECT_EQ (snapshot (button).getPixelAt (50, 50), juce::Colours::yellow);
}

TEST_F (IconButton, ColourFollowsTheToggleStateAfterEachOwnClick)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    button.setSize (60, 60);
    button.setClickingTogglesState (true);
    button.colourFollowsToggle = true;
    // Full opacity in both states lets the pixels be compared with opaque colours, so that only
    // the colour tells the states apart.
    button.onAlpha = button.offAlpha = 1.0f;
    button.setOffColour (juce::Colours::red);
    button.setMainColour (juce::Colours::lime);

    // Off from the start: the dim colour once the switch is on.
    EXPECT_EQ (snapshot (button).getPixelAt (30, 30), juce::Colours::red);

    // triggerClick only posts the click. Without running the queue the snapshot would still show
    // the state before it.
    const auto click = [&button]
    {
        button.triggerClick();
        lumenfold::test::drainMessageQueue (20);
        return snapshot (button).getPixelAt (30, 30);
    };

    EXPECT_EQ (click(), juce::Colours::lime);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (click(), juce::Colours::red);
    EXPECT_FALSE (button.getToggleState());

    // A toggle set from outside without a click is not followed until the next
    // rebuild.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (snapshot (button).getPixelAt (30, 30), juce::Colours::red);
    button.updateColour();
    EXPECT_EQ (snapshot (button).getPixelAt (30, 30), juce::Colours::lime);
}

TEST_F (IconButton, WithoutColourFollowsToggleTheIconKeepsTheMainColour)
{
    ZRButtonWithOneIconCustomColour button (tallIcon);
    button.setSize (60, 60);
    button.setClickingTogglesState (true);
    button.offAlpha = 1.0f;
    button.setOffColour (juce::Colours::red);
    button.setMainColour (juce::Colours::lime);

    // Two clicks bring the toggle back to off, the state in which a following button would show
    // red. Each click gets its own run of the queue, so both are handled in turn.
    button.triggerClick();
    lumenfold::test::drainMessageQueue (20);
    button.triggerClick();
    lumenfold::test::drainMessageQueue (20);

    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (snapshot (button).getPixelAt (30, 30), juce::Colours::lime);
}
