/*
 * Checks which of its two icons the button paints, in which colour and at what opacity, by probing
 * single pixels of a snapshot. The on and off images have crossed shapes, so two probes are enough
 * to name the icon shown. Both icons are built together from one icon colour, which is separate
 * from the colours of the one-icon button, and the toggle state picks the one to paint. Drawing
 * also depends on the off image being present and on the button and its parents being enabled.
 */
#include <gtest/gtest.h>

#include "WidgetTestHelpers.h"
#include "look/ZRColours.h"
#include "widgets/ZRButtonWithTwoIconCustomColour.h"

using lumenfold::test::hasAnyVisiblePixel;
using lumenfold::test::registerTestIcon;
using lumenfold::test::snapshot;

namespace
{
// Shapes that tell the two icons apart in a square button: one fills the
// middle column, the other the middle row.
const juce::String tallIcon { "test_two_tall" };
const juce::String wideIcon { "test_two_wide" };

struct TwoIconButton : ::testing::Test
{
    TwoIconButton()
    {
        registerTestIcon (tallIcon, 10.0f, 40.0f);
        registerTestIcon (wideIcon, 40.0f, 10.0f);
    }
};

// Fitted into 100 x 100, the 10 x 40 shape becomes 25 x 100 and covers about x = 37 to 62, so it
// reaches (50, 5) but not (5, 50); the wide shape does the opposite. Testing both points means a
// picture with both icons, or with none, passes neither check.
bool showsTall (const juce::Image& image) { return image.getPixelAt (50, 5).getAlpha() != 0 && image.getPixelAt (5, 50).getAlpha() == 0; }
bool showsWide (const juce::Image& image) { return image.getPixelAt (5, 50).getAlpha() != 0 && image.getPixelAt (50, 5).getAlpha() == 0; }
} // namespace

TEST_F (TwoIconButton, ShowsTheOnIconWhileOnAndTheOffIconOtherwiseInTheIconColour)
{
    // The on image comes first and the off image second; swapping them would fail both shape
    // checks.
    ZRButtonWithTwoIconCustomColour button (tallIcon, wideIcon);
    button.setSize (100, 100);
    button.setIconColour (juce::Colours::orange);

    const auto offImage = snapshot (button);
    EXPECT_TRUE (showsWide (offImage));
    // Both shapes cover the centre, so the colour can be read there in either state.
    EXPECT_EQ (offImage.getPixelAt (50, 50), juce::Colours::orange);

    button.setToggleState (true, juce::dontSendNotification);
    const auto onImage = snapshot (button);
    EXPECT_TRUE (showsTall (onImage));
    EXPECT_EQ (onImage.getPixelAt (50, 50), juce::Colours::orange);
}

TEST_F (TwoIconButton, TheOneIconColoursAndPressDoNotChangeItsDrawing)
{
    ZRButtonWithTwoIconCustomColour button (tallIcon, wideIcon);
    button.setSize (100, 100);
    // These settings steer the one-icon button. The icon colour is left at its default here, so
    // that default is what has to appear.
    button.colourFollowsToggle = true;
    button.setMainColour (juce::Colours::red);
    button.setOffColour (juce::Colours::blue);

    for (const auto down : { false, true })
    {
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (image);
        button.paintButton (g, true, down);
        EXPECT_EQ (image.getPixelAt (50, 50), ZRColours::mainColour);
    }
}

TEST_F (TwoIconButton, DrawsAtFortyPercentWhileItOrAParentIsDisabled)
{
    juce::Component parent;
    ZRButtonWithTwoIconCustomColour button (tallIcon, wideIcon);
    // The parent does not own the button. The button is declared after it, so it is destroyed
    // first and takes itself out of the parent.
    parent.addAndMakeVisible (button);
    parent.setSize (100, 100);
    button.setSize (100, 100);

    const auto alphaAtCentre = [&button] { return (int) snapshot (button).getPixelAt (50, 50).getAlpha(); };

    EXPECT_EQ (alphaAtCentre(), 255);

    button.setEnabled (false);
    EXPECT_NEAR (alphaAtCentre(), 0.4 * 255, 2.0);

    // The button's own flag is restored first, so the dimming that follows can come from the
    // parent alone. The expected alpha is 0.4 * 255 = 102.
    button.setEnabled (true);
    parent.setEnabled (false);
    EXPECT_NEAR (alphaAtCentre(), 0.4 * 255, 2.0);
}

TEST_F (TwoIconButton, WithoutAnOffIconItDrawsNothingInEitherState)
{
    for (const auto& offName : { juce::String(), juce::String ("no_such_icon") })
    {
        ZRButtonWithTwoIconCustomColour button (tallIcon, offName);
        button.setSize (100, 100);

        // The on icon exists, yet it is not painted even in the on state: one missing off image
        // blanks the whole button.
        EXPECT_NE (button.icon, nullptr);
        EXPECT_EQ (button.offIcon, nullptr);
        EXPECT_FALSE (hasAnyVisiblePixel (snapshot (button)));

        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_FALSE (hasAnyVisiblePixel (snapshot (button)));
    }
}

TEST_F (TwoIconButton, RebuildsBothIconsOnlyWhenTheIconColourChanges)
{
    ZRButtonWithTwoIconCustomColour button (tallIcon, wideIcon);
    EXPECT_EQ (button.iconColour, ZRColours::mainColour);
    EXPECT_EQ (button.getButtonText(), tallIcon);
    EXPECT_EQ (button.offImageName, wideIcon);

    const auto* on = button.icon.get();
    const auto* off = button.offIcon.get();

    button.setIconColour (ZRColours::mainColour);
    EXPECT_EQ (button.icon.get(), on);
    EXPECT_EQ (button.offIcon.get(), off);

    // One colour serves both icons, so a single change has to replace both drawables.
    button.setIconColour (juce::Colours::red);
    EXPECT_NE (button.icon.get(), on);
    EXPECT_NE (button.offIcon.get(), off);
}
