/*
 * Calls single drawing methods of the looks directly, each time on a fresh image, and checks a few
 * pixels chosen to lie inside, between or outside the drawn shapes. Tables of states run over one
 * look and one button or bar, so whatever a case sets on the button carries over until it is set
 * again. The images start out transparent, which lets a pixel's alpha show how strongly something
 * was drawn there. No mouse is involved: hover and press come in as arguments or, for the round
 * button, as the button's own state.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookSnapshotRig.h"
#include "look/ZRCircleButtonLAF.h"
#include "look/ZRDefaultLAF.h"
#include "look/ZRTextButtonLAF.h"

// Buttons, scrollbars and the corner resizer painted into images and probed where
// their drawing fixes a colour.

namespace
{
using lumenfold::test::imagesEqual;
using lumenfold::test::isNear;
using lumenfold::test::maxAlpha;
using lumenfold::test::keepSnapshot;
using lumenfold::test::snapshotEnlargement;

const juce::Colour background = lumenfold::test::snapshotBackground;
const juce::Colour mainColour = lumenfold::test::snapshotMain;

template <typename Draw>
juce::Image paint (int width, int height, const juce::String& name, Draw&& draw)
{
    return lumenfold::test::paintSnapshot (width, height, name, std::forward<Draw> (draw));
}

//==============================================================================
TEST (LookSnapshots, ScrollbarThumbIsHalfStrengthUntilHoveredOrDragged)
{
    ZRDefaultLAF look;
    look.mainColour = mainColour;
    juce::ScrollBar bar (true);
    // An opaque black track keeps the expected colours simple: ff00f0ff at half strength over
    // black is about ff007880.
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colours::black);

    const struct
    {
        const char* name;
        bool over, down;
        float alpha;
    } cases[] = { { "scrollbar_idle", false, false, 0.5f }, { "scrollbar_hovered", true, false, 1.0f }, { "scrollbar_dragged", false, true, 1.0f } };

    for (const auto& c : cases)
    {
        // The thumb starts at 20 and is 40 long, so it covers y 20 to 60: the probes at y 40 are
        // level with its middle and the one at 80 is past its end.
        const auto image = paint (20, 100, c.name, [&] (juce::Graphics& g)
                                  { look.drawScrollbar (g, bar, 0, 0, 20, 100, true, 20, 40, c.over, c.down); });

        EXPECT_TRUE (isNear (image.getPixelAt (7, 40), juce::Colours::black.overlaidWith (mainColour.withAlpha (c.alpha)))) << c.name;
        EXPECT_TRUE (isNear (image.getPixelAt (17, 40), juce::Colours::black)) << "the thumb takes the left 70 %";
        EXPECT_TRUE (isNear (image.getPixelAt (7, 80), juce::Colours::black)) << "below the thumb";
    }

    const auto horizontal = paint (100, 20, "scrollbar_horizontal", [&] (juce::Graphics& g)
                                   { look.drawScrollbar (g, bar, 0, 0, 100, 20, false, 20, 40, false, false); });
    // Lying down, the thumb reaches close to the bottom edge: 17 across is thumb here, where it
    // was bare track in the upright bar.
    EXPECT_TRUE (isNear (horizontal.getPixelAt (40, 17), juce::Colours::black.overlaidWith (mainColour.withAlpha (0.5f))));
    EXPECT_TRUE (isNear (horizontal.getPixelAt (80, 10), juce::Colours::black));
}

TEST (LookSnapshots, TextButtonIsFilledFaintlyWhileOnAndAlwaysOutlined)
{
    ZRDefaultLAF look;
    look.mainColour = mainColour;
    juce::TextButton button ("GO");
    button.setSize (100, 40);
    button.setLookAndFeel (&look);

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (100, 40, on ? "text_button_on" : "text_button_off", [&] (juce::Graphics& g)
                                  { look.drawButtonBackground (g, button, {}, false, false); });

        // 0x33 is 51 of 255, a fifth of full strength; while off, the inside must stay wholly
        // empty.
        EXPECT_TRUE (isNear (image.getPixelAt (10, 20), on ? mainColour.withAlpha ((juce::uint8) 0x33) : juce::Colours::transparentBlack));
        EXPECT_GT (image.getPixelAt (50, 0).getAlpha(), 0x60) << "the outline";
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x20) << "the rounded corner";
        keepSnapshot (button.createComponentSnapshot (button.getLocalBounds()), on ? "text_button_on_full" : "text_button_off_full", snapshotEnlargement);
    }

    const auto down = paint (100, 40, "text_button_down", [&] (juce::Graphics& g)
                             {
        // The loop left the button on; once switched off, it can owe its fill only to the pressed
        // argument, the last one.
        button.setToggleState (false, juce::dontSendNotification);
        look.drawButtonBackground (g, button, {}, false, true); });
    EXPECT_TRUE (isNear (down.getPixelAt (10, 20), mainColour.withAlpha ((juce::uint8) 0x33)));

    button.setLookAndFeel (nullptr);
}

TEST (LookSnapshots, TextButtonTextIsDimUntilHoveredAndFullWhileOnOrPressed)
{
    ZRTextButtonLAF look;
    look.onColour = mainColour;
    look.offColour = juce::Colour (0x01ff2000); // only its red, green and blue count
    juce::TextButton button ("Q");
    button.setSize (30, 30);

    const struct
    {
        const char* name;
        bool on, highlighted, down;
        juce::Colour colour;
        // Highest alpha expected in the text: 0x80 is about half, 0xb2 about 70 %. The pressed
        // case is hovered and off, yet the press wins over both and gives the full on colour.
        int alpha;
    } cases[] = {
        { "text_look_off", false, false, false, juce::Colour (0xffff2000), 0x80 },
        { "text_look_hovered", false, true, false, juce::Colour (0xffff2000), 0xb2 },
        { "text_look_on", true, false, false, mainColour, 0xff },
        { "text_look_pressed", false, true, true, mainColour, 0xff },
    };

    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = paint (30, 30, c.name, [&] (juce::Graphics& g)
                                  { look.drawButtonText (g, button, c.highlighted, c.down); });

        // The greatest alpha is the text colour's own, found where the letter covers a pixel
        // completely; edge pixels are fainter.
        EXPECT_NEAR (maxAlpha (image, { 0, 0, 30, 30 }), c.alpha, 2) << c.name;
        // Alpha is set to full so that only red, green and blue count, with a wide tolerance
        // because colours read back from faint pixels are coarsely rounded. The middle of the Q
        // may be empty, and then this check passes.
        EXPECT_TRUE (isNear (image.getPixelAt (15, 15).withAlpha ((juce::uint8) 0xff), c.colour, 40)
                     || image.getPixelAt (15, 15).getAlpha() == 0) << c.name;
    }
}

TEST (LookSnapshots, TextButtonLookOutlinesOnlyWhenAskedAndShowsTheSortArrowWhileToggled)
{
    // Red and blue squares take the place of the two arrows, so a pixel's colour tells which one
    // was drawn. The objects are named because their destructors put the earlier icons back at the
    // end of the test.
    const lumenfold::test::ScopedRegistryImage down ("arrow_down_off", lumenfold::test::makeSquareImage (juce::Colours::red));
    const lumenfold::test::ScopedRegistryImage up ("arrow_up_off", lumenfold::test::makeSquareImage (juce::Colours::blue));

    ZRTextButtonLAF look;
    look.onColour = mainColour;
    juce::TextButton button;
    button.setSize (100, 40);

    const auto plain = paint (100, 40, "sort_button_plain", [&] (juce::Graphics& g)
                              { look.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (maxAlpha (plain, { 0, 0, 100, 40 }), 0) << "no outline and no arrow: no background at all";

    look.drawsOutline = true;
    button.setToggleState (true, juce::dontSendNotification);
    const auto outlined = paint (100, 40, "sort_button_outlined", [&] (juce::Graphics& g)
                                 { look.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_TRUE (isNear (outlined.getPixelAt (10, 20), mainColour.withAlpha ((juce::uint8) 0x33)));

    look.drawsOutline = false;
    look.showsSortArrow = true;

    // The arrow is 6 pixels square, pushed to the right of a strip 6 high that is
    // moved left by 3.2 and up by 7.8: x 90.8 to 96.8, y 26.2 to 32.2.
    const struct
    {
        const char* name;
        // Void means the property is not set at all, which must look the same as true.
        juce::var invertList;
        juce::Colour arrow;
    } cases[] = { { "sort_button_no_property", {}, juce::Colours::red },
                  { "sort_button_descending", true, juce::Colours::red },
                  { "sort_button_ascending", false, juce::Colours::blue } };

    for (const auto& c : cases)
    {
        // The same button serves all cases, so a value from the one before would otherwise linger.
        button.getProperties().clear();

        if (! c.invertList.isVoid())
            button.getProperties().set ("invertList", c.invertList);

        const auto image = paint (100, 40, c.name, [&] (juce::Graphics& g)
                                  { look.drawButtonBackground (g, button, {}, false, false); });

        // (93, 29) is inside the arrow, (93, 36) is below its end at 32.2 and (88, 29) is left of
        // its start at 90.8, so a misplaced arrow is noticed.
        EXPECT_TRUE (isNear (image.getPixelAt (93, 29), c.arrow.withAlpha ((juce::uint8) 0x80))) << c.name;
        EXPECT_EQ (image.getPixelAt (93, 36).getAlpha(), 0) << c.name;
        EXPECT_EQ (image.getPixelAt (88, 29).getAlpha(), 0) << c.name;
    }

    // invertList is still false from the last case: the toggle state alone must hide the arrow.
    button.setToggleState (false, juce::dontSendNotification);
    const auto untoggled = paint (100, 40, "sort_button_untoggled", [&] (juce::Graphics& g)
                                  { look.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_EQ (maxAlpha (untoggled, { 0, 0, 100, 40 }), 0);
}

//==============================================================================
TEST (LookSnapshots, RoundButtonShowsItsDotWhenOnAndGlowsWhenHovered)
{
    ZRCircleButtonLAF look;
    look.backgroundColour = background;
    look.mainColour = mainColour;
    juce::TextButton button;
    button.setSize (100, 100);

    const struct
    {
        const char* name;
        bool on;
        juce::Button::ButtonState state;
        // Hovered or pressed while off, the dot is half strength over the background: 00f0ff at
        // 0x80 on 102030 gives about 088898.
        juce::Colour centre;
        bool glow;
    } cases[] = {
        { "round_idle", false, juce::Button::buttonNormal, background, false },
        { "round_on", true, juce::Button::buttonNormal, mainColour, false },
        { "round_hovered", false, juce::Button::buttonOver, background.overlaidWith (mainColour.withAlpha ((juce::uint8) 0x80)), true },
        { "round_on_hovered", true, juce::Button::buttonOver, mainColour, true },
        { "round_pressed", false, juce::Button::buttonDown, background.overlaidWith (mainColour.withAlpha ((juce::uint8) 0x80)), true },
    };

    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        // The drawing call below passes false for both hover and press, so the look has to read
        // them from the button itself.
        button.setState (c.state);
        const auto image = paint (100, 100, c.name, [&] (juce::Graphics& g)
                                  { look.drawButtonBackground (g, button, {}, false, false); });

        // The probes move outwards from the centre along one row: dot at 50, gap at 41, ring at
        // 35, glow at 20.
        EXPECT_TRUE (isNear (image.getPixelAt (50, 50), c.centre)) << c.name;
        EXPECT_TRUE (isNear (image.getPixelAt (41, 50), background)) << c.name << ": between ring and dot";
        // The background's green is 0x20 and the main colour's 0xf0, so 0x60 tells them apart even
        // where the ring's edge is blended.
        EXPECT_GT (image.getPixelAt (35, 50).getGreen(), 0x60) << c.name << ": the ring";
        EXPECT_EQ (image.getPixelAt (20, 50).getAlpha() > 0, c.glow) << c.name;
    }

    // The last case left the button pressed, which would colour the middle.
    button.setState (juce::Button::buttonNormal);
    button.setToggleState (false, juce::dontSendNotification);
    button.setSize (200, 100);
    const auto pill = paint (200, 100, "round_wide", [&] (juce::Graphics& g)
                             { look.drawButtonBackground (g, button, {}, false, false); });
    EXPECT_TRUE (isNear (pill.getPixelAt (100, 50), background));
    EXPECT_TRUE (isNear (pill.getPixelAt (150, 50), background));
    EXPECT_EQ (pill.getPixelAt (36, 36).getAlpha(), 0) << "the pill's rounded end";
}

TEST (LookSnapshots, CornerResizerStrokesAreHalfStrengthUntilHovered)
{
    ZRDefaultLAF look;
    look.mainColour = mainColour;

    const struct
    {
        const char* name;
        bool over, dragging;
        // Over an empty image a pixel's alpha is the stroke's own: 0x80 when idle, 0xff while
        // hovered, and equally 0xff when dragged with the pointer not over the corner.
        int alpha;
    } cases[] = { { "resizer_idle", false, false, 0x80 }, { "resizer_hovered", true, false, 0xff }, { "resizer_dragged", false, true, 0xff } };

    for (const auto& c : cases)
    {
        const auto image = paint (30, 30, c.name, [&] (juce::Graphics& g)
                                  { look.drawCornerResizer (g, 30, 30, c.over, c.dragging); });

        EXPECT_NEAR (image.getPixelAt (15, 15).getAlpha(), c.alpha, 3) << c.name << ": on the first stroke";
        EXPECT_NEAR (image.getPixelAt (20, 19).getAlpha(), c.alpha, 3) << c.name << ": on the second stroke";
        EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0) << c.name << ": before the strokes";
        EXPECT_EQ (image.getPixelAt (2, 28).getAlpha(), 0) << c.name << ": outside the clip";
    }
}

} // namespace
