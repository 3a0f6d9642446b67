/*
 * Calls the drawing methods of four look classes on small images and reads single pixels or the
 * strongest alpha of an area. Most images start transparent, so alpha shows directly how strongly
 * something was painted, and text is judged by its strongest pixel because the edges of glyphs are
 * blended. The probe points follow from the fixed sizes passed to each drawing call, so a changed
 * size or margin in a look moves them too. Combo boxes and stepper parts need real components,
 * while menu items, backgrounds and tooltips are drawn without any.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LookSnapshotRig.h"
#include "look/QDStepperSliderLAF.h"
#include "look/ZRComboLAF.h"
#include "look/ZRContrast.h"
#include "look/ZRDefaultLAF.h"
#include "look/ZRPopupLAF.h"
#include "look/ZRTextFit.h"

// Combo boxes, their lists, menus, tooltips and the stepper painted into images
// and probed where their drawing fixes a colour.

namespace
{
using lumenfold::test::imagesEqual;
using lumenfold::test::isNear;
using lumenfold::test::maxAlpha;
using lumenfold::test::keepSnapshot;
using lumenfold::test::snapshotEnlargement;

const juce::Colour menuBackground = lumenfold::test::snapshotBackground;
const juce::Colour menuMainColour = lumenfold::test::snapshotMain;

// Every directly drawn image in these tests passes through here; the name identifies the snapshot.
template <typename Draw>
juce::Image paint (int width, int height, const juce::String& name, Draw&& draw)
{
    return lumenfold::test::paintSnapshot (width, height, name, std::forward<Draw> (draw));
}

//==============================================================================
/** A combo box in a parent, with its look, showing one entry. */
struct ComboScene
{
    // Leaves the look's main colour unset, so each test chooses between setMainColour(), which
    // also provides the arrow, and assigning comboMainColour, which colours the text alone.
    explicit ComboScene (const juce::String& text, int width = 200)
    {
        parent.setSize (width, 40);
        parent.addAndMakeVisible (box);
        box.setBounds (0, 0, width, 40);
        box.addItem (text, 1);
        // Selected without a notification, as only the displayed text matters here.
        box.setSelectedId (1, juce::dontSendNotification);
        look.comboBackgroundColour = menuBackground;
    }

    juce::Image draw (const juce::String& name)
    {
        // The look is called directly and never attached to the box. The four zeros are the button
        // area; the arrow still appears at the bottom centre, so its place does not come from
        // them.
        return paint (box.getWidth(), 40, name, [&] (juce::Graphics& g)
                      { look.drawComboBox (g, box.getWidth(), 40, false, 0, 0, 0, 0, box); });
    }

    // Declared first, so the image is registered before the look is built and stays registered
    // until the look is gone. It is black, so an arrow in the main colour proves that it was
    // recoloured.
    const lumenfold::test::ScopedRegistryImage arrow { "arrow_down", lumenfold::test::makeSquareImage (juce::Colours::black) };
    juce::Component parent;
    juce::ComboBox box;
    ZRComboLAF look;
};

TEST (LookSnapshots, ComboBoxDrawsItsArrowOnlyOnceColouredAndDimsWhenDisabled)
{
    ComboScene scene ("Dorian");
    // Bottom centre of the 200 by 40 box, below the text area searched further down.
    const auto arrowPixel = juce::Point<int> (100, 33);

    const auto noArrow = scene.draw ("combo_no_arrow");
    EXPECT_TRUE (isNear (noArrow.getPixelAt (arrowPixel.x, arrowPixel.y), menuBackground)) << "no arrow before setMainColour";
    EXPECT_TRUE (isNear (noArrow.getPixelAt (10, 20), menuBackground));
    EXPECT_GT (noArrow.getPixelAt (100, 0).getGreen(), 0x80) << "the outline";

    scene.look.setMainColour (menuMainColour);
    const auto withArrow = scene.draw ("combo_with_arrow");
    // The arrow is laid over the filled background at 0.7 alpha, so the expected colour is the
    // blend of the two.
    EXPECT_TRUE (isNear (withArrow.getPixelAt (arrowPixel.x, arrowPixel.y), menuBackground.overlaidWith (menuMainColour.withAlpha (0.7f))));

    // Rows 5 to 28 and columns 40 to 159 keep both the outline and the arrow at row 33 out of the
    // search for the text.
    const auto textArea = juce::Rectangle<int> (40, 5, 120, 24);
    // No single glyph pixel can be predicted, but the greenest one lies fully inside a stroke and
    // so carries the whole text colour.
    const auto brightestGreen = [&] (const juce::Image& image)
    {
        auto most = 0;

        for (auto y = textArea.getY(); y < textArea.getBottom(); ++y)
            for (auto x = textArea.getX(); x < textArea.getRight(); ++x)
                most = juce::jmax (most, (int) image.getPixelAt (x, y).getGreen());

        return most;
    };

    EXPECT_NEAR (brightestGreen (withArrow), menuMainColour.getGreen(), 3);

    // Disabling the parent is enough, because a component counts as enabled only if its parents
    // are too.
    scene.parent.setEnabled (false);
    const auto disabled = scene.draw ("combo_disabled");
    EXPECT_NEAR (brightestGreen (disabled), menuBackground.overlaidWith (menuMainColour.withAlpha ((juce::uint8) 0x80)).getGreen(), 3);
    EXPECT_TRUE (isNear (disabled.getPixelAt (arrowPixel.x, arrowPixel.y), menuBackground.overlaidWith (menuMainColour.withAlpha (0.7f))))
        << "the arrow keeps its strength";
}

TEST (LookSnapshots, ComboBoxWithoutBackgroundPaintsOnlyTextAndArrow)
{
    ComboScene scene ("Dorian");
    scene.look.setMainColour (menuMainColour);
    scene.look.drawsBackground = false;

    const auto image = scene.draw ("combo_without_background");
    EXPECT_EQ (image.getPixelAt (10, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 0).getAlpha(), 0);
    // With nothing painted beneath it the arrow keeps its own 0.7 alpha, where the filled box
    // showed a blend.
    EXPECT_TRUE (isNear (image.getPixelAt (100, 33), menuMainColour.withAlpha (0.7f)));
}

TEST (LookSnapshots, ComboTextThatWrapsOrHasNoRoomGetsNoArrow)
{
    for (const auto& [text, width] : { std::pair<juce::String, int> { "Harmonic minor pentatonic extended", 200 }, { "Dorian", 70 } })
    {
        ComboScene withArrow (text, width);
        withArrow.look.setMainColour (menuMainColour);
        ComboScene without (text, width);
        // Assigned directly, this colours the text but provides no arrow. If the two images are
        // equal, the scene that does have an arrow left it out.
        without.look.comboMainColour = menuMainColour;

        EXPECT_TRUE (imagesEqual (withArrow.draw ("combo_no_room_" + juce::String (width)), without.draw ("combo_no_room_plain"))) << text;
    }

    // The margins leave the text no width at all: nothing is drawn, and the
    // text fit reports the text as not shown.
    ComboScene narrow ("Dorian", 70);
    // Has to exist before the drawing call, since it collects the text fits made while it is
    // alive.
    ZRTextFit::Recorder recorder;
    const auto image = narrow.draw ("combo_narrow");

    // Columns 5 to 64 and rows 5 to 34 leave out the outline. This scene never had its main colour
    // set, so no arrow can fall into the area either.
    for (auto x = 5; x < 65; ++x)
        for (auto y = 5; y < 35; ++y)
            ASSERT_TRUE (isNear (image.getPixelAt (x, y), menuBackground)) << "no text at " << x << "," << y;

    // Stops the test unless there is exactly one entry, because front() on an empty vector is
    // undefined.
    ASSERT_EQ (recorder.drawn.size(), 1u);
    EXPECT_FALSE (recorder.drawn.front().layout.fits);
}

//==============================================================================
TEST (LookSnapshots, ComboListItemsGlowWhenHighlightedAndShowTheirStateInTheTextStrength)
{
    ZRComboLAF look;
    look.comboBackgroundColour = menuBackground;
    look.comboMainColour = menuMainColour;
    juce::ComboBox box;
    box.setSize (200, 40);
    juce::Label label;
    const auto options = look.getOptionsForComboBoxPopupMenu (box, label);

    // The disabled case is also highlighted, yet it expects a plain text alpha: an item that
    // cannot be chosen must not glow.
    const struct
    {
        const char* name;
        bool highlighted, ticked, enabled;
        int textAlpha; // -1: over the opaque glow
    } cases[] = {
        { "combo_item_plain", false, false, true, 0x80 },
        { "combo_item_ticked", false, true, true, 0xff },
        // Dimmed, yet strong enough to read on the list's background.
        { "combo_item_disabled", true, false, false, ZRContrast::readableOn (menuBackground, menuMainColour, 0.4f).getAlpha() },
        { "combo_item_highlighted", true, false, true, -1 },
        { "combo_item_highlighted_ticked", true, true, true, -1 },
    };

    for (const auto& c : cases)
    {
        juce::PopupMenu::Item item ("Minor");
        item.isTicked = c.ticked;
        item.isEnabled = c.enabled;

        const auto image = paint (200, 36, c.name, [&] (juce::Graphics& g)
                                  { look.drawPopupMenuItemWithOptions (g, { 0, 0, 200, 36 }, c.highlighted, item, options); });

        // Hairlines along the bottom and the right edge.
        EXPECT_TRUE (isNear (image.getPixelAt (1, 35), c.highlighted && c.enabled ? image.getPixelAt (1, 35) : menuMainColour.withAlpha ((juce::uint8) 0x26))) << c.name;
        // The right hairline is expected in every state, so the glow has to leave that column
        // alone.
        EXPECT_TRUE (isNear (image.getPixelAt (199, 1), menuMainColour.withAlpha ((juce::uint8) 0x26))) << c.name;

        if (c.textAlpha >= 0)
        {
            // The area ends at column 189 and row 19, clear of both hairlines, so the strongest
            // alpha is that of the text. For 0x80 = 128 anything from 126 to 130 passes.
            EXPECT_NEAR (maxAlpha (image, { 10, 0, 180, 20 }), c.textAlpha, 2) << c.name;
            EXPECT_EQ (image.getPixelAt (100, 30).getAlpha(), 0) << c.name << ": only the hairline below the text";
        }
        else
        {
            // The glow: the background at the centre, tinted towards the main colour at the corners.
            EXPECT_TRUE (isNear (image.getPixelAt (100, 30), menuBackground, 12)) << c.name;
            // The margin of 40 separates a real tint from the tolerance of 12 allowed at the
            // centre.
            EXPECT_GT (image.getPixelAt (3, 32).getGreen(), image.getPixelAt (100, 30).getGreen() + 40) << c.name;
            EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0) << c.name;
        }
    }
}

TEST (LookSnapshots, ContextMenuItemsGlowWhenHighlightedAndOnlyTickedTextIsFull)
{
    ZRPopupLAF look;
    look.backgroundColour = menuBackground;
    look.mainColour = menuMainColour;

    const struct
    {
        const char* name;
        bool highlighted, ticked;
        // Unticked text is expected at 0x99 here, where the combo list uses 0x80.
        int textAlpha; // -1: over the glow
    } cases[] = {
        { "menu_item_plain", false, false, 0x99 },
        { "menu_item_ticked", false, true, 0xff },
        { "menu_item_highlighted", true, false, -1 },
        { "menu_item_highlighted_ticked", true, true, -1 },
    };

    for (const auto& c : cases)
    {
        const auto image = paint (200, 35, c.name, [&] (juce::Graphics& g)
                                  { look.drawPopupMenuItem (g, { 0, 0, 200, 35 }, false, true, c.highlighted, c.ticked, false, "COPY COLOR", {}, nullptr, nullptr); });

        EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << c.name << ": outside the rounded item";

        if (c.textAlpha >= 0)
        {
            // These items have no hairlines, so the whole area can be searched for the text's
            // alpha.
            EXPECT_NEAR (maxAlpha (image, { 0, 0, 200, 35 }), c.textAlpha, 2) << c.name;
        }
        else
        {
            // Row 28 lies below the text. The wide tolerance leaves room for the tint that still
            // reaches the middle, and the next check asks for at least 21 more green near the left
            // edge.
            EXPECT_TRUE (isNear (image.getPixelAt (100, 28), menuBackground, 20)) << c.name;
            EXPECT_GT (image.getPixelAt (7, 28).getGreen(), image.getPixelAt (100, 28).getGreen() + 20) << c.name;
        }
    }

    // The first flag makes this a separator, so the text stays empty. In a height of 9 the line
    // runs through the middle row 4, and clear rows 2 and 6 limit it to rows 3 to 5.
    const auto separator = paint (200, 9, "menu_separator", [&] (juce::Graphics& g)
                                  { look.drawPopupMenuItem (g, { 0, 0, 200, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    EXPECT_GT (separator.getPixelAt (100, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 2).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 6).getAlpha(), 0);
}

TEST (LookSnapshots, DefaultMenuItemsAndBackgroundUseTheTwoColours)
{
    ZRDefaultLAF look;
    look.backgroundColour = menuBackground;
    look.mainColour = menuMainColour;

    const auto highlighted = paint (200, 35, "default_menu_item_highlighted", [&] (juce::Graphics& g)
                                    { look.drawPopupMenuItem (g, { 0, 0, 200, 35 }, false, true, true, false, false, "Item", {}, nullptr, nullptr); });
    // This highlight is a flat, faint tint of the main colour with no opaque background beneath
    // it, unlike the glow of the combo and context menus.
    EXPECT_TRUE (isNear (highlighted.getPixelAt (10, 28), menuMainColour.withAlpha ((juce::uint8) 0x26)));
    EXPECT_EQ (highlighted.getPixelAt (2, 2).getAlpha(), 0);

    const auto plain = paint (200, 35, "default_menu_item_plain", [&] (juce::Graphics& g)
                              { look.drawPopupMenuItem (g, { 0, 0, 200, 35 }, false, true, false, false, false, "Item", {}, nullptr, nullptr); });
    // Nothing but text is painted on a plain item, so the strongest alpha in the whole image is
    // the text's.
    EXPECT_NEAR (maxAlpha (plain, { 0, 0, 200, 35 }), 0x80, 2);

    const auto ticked = paint (200, 35, "default_menu_item_ticked", [&] (juce::Graphics& g)
                               { look.drawPopupMenuItem (g, { 0, 0, 200, 35 }, false, true, false, true, false, "Item", {}, nullptr, nullptr); });
    EXPECT_NEAR (maxAlpha (ticked, { 0, 0, 200, 35 }), 0xff, 2);

    const auto menu = paint (100, 60, "default_menu_background", [&] (juce::Graphics& g)
                             { look.drawPopupMenuBackground (g, 100, 60); });
    EXPECT_TRUE (isNear (menu.getPixelAt (50, 30), menuBackground));
    // The left edge is much greener than the fill, which shows the frame around the menu.
    EXPECT_GT (menu.getPixelAt (0, 30).getGreen(), 0x80);

    const auto tip = paint (80, 20, "default_tooltip", [&] (juce::Graphics& g)
                           { look.drawTooltip (g, "Tip", 80, 20); });
    EXPECT_TRUE (isNear (tip.getPixelAt (3, 10), menuBackground));
    // Any alpha below full passes, since the curve may cover part of the corner pixel.
    EXPECT_EQ (tip.getPixelAt (0, 0).getAlpha() < 0xff, true) << "rounded corners";
}

//==============================================================================
TEST (LookSnapshots, StepperTextBoxFillsBehindTheValueWhileEditingLeavingTheLeftStripClear)
{
    QDStepperSliderLAF look;
    look.backgroundColour = menuBackground;
    look.mainColour = menuMainColour;
    juce::Slider slider;
    // The look hands over a new label that its caller has to delete. Declared after the look and
    // the slider, it is destroyed before both.
    std::unique_ptr<juce::Label> box (look.createSliderTextBox (slider));
    // All probe points below depend on this size of 100 by 30.
    box->setSize (100, 30);

    box->showEditor();
    // Both assertions stop the test before the editor pointer is used.
    ASSERT_TRUE (box->isBeingEdited());
    ASSERT_NE (box->getCurrentTextEditor(), nullptr);
    // The editor covers the whole label, so the clear strip on the left has to come from the
    // painting and not from a smaller editor.
    EXPECT_EQ (box->getCurrentTextEditor()->getBounds(), box->getLocalBounds());
    EXPECT_EQ (box->getCurrentTextEditor()->findColour (juce::CaretComponent::caretColourId), menuMainColour);

    const auto image = box->createComponentSnapshot (box->getLocalBounds());
    keepSnapshot (image, "stepper_editing", snapshotEnlargement);

    // t = 36: the fill spans x 41 to 95 and y 5 to 25.
    EXPECT_TRUE (isNear (image.getPixelAt (42, 6), menuBackground));
    // The right and bottom limits are exclusive, so column 94 and row 24 are the last ones filled,
    // while columns 39 and 96 and row 2 fall outside.
    EXPECT_TRUE (isNear (image.getPixelAt (94, 24), menuBackground));
    EXPECT_EQ (image.getPixelAt (39, 15).getAlpha(), 0) << "the clear strip";
    EXPECT_EQ (image.getPixelAt (96, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (60, 2).getAlpha(), 0);

    // True discards what the editor holds, so the value shown next comes only from setText().
    box->hideEditor (true);
    box->setText ("120", juce::dontSendNotification);
    box->setColour (juce::Label::textColourId, menuMainColour);
    const auto shown = box->createComponentSnapshot (box->getLocalBounds());
    keepSnapshot (shown, "stepper_value", snapshotEnlargement);
    // The same pixel held the background colour during editing, so the fill depends on the editor
    // being open.
    EXPECT_TRUE (isNear (shown.getPixelAt (42, 6), juce::Colours::transparentBlack)) << "no fill while not editing";
    EXPECT_GT (maxAlpha (shown, { 0, 0, 100, 30 }), 0x80) << "the value is drawn";
}

TEST (LookSnapshots, StepperSliderShowsNoTrackOrThumbInAnyLinearStyle)
{
    // One look serves all styles and outlives each slider, which is created anew in every round.
    QDStepperSliderLAF look;

    for (const auto style : { juce::Slider::LinearHorizontal, juce::Slider::LinearVertical, juce::Slider::LinearBar,
                              juce::Slider::LinearBarVertical, juce::Slider::TwoValueHorizontal, juce::Slider::ThreeValueVertical })
    {
        juce::Slider slider (style, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&look);

        // A bar without a value box gets a frame from the framework itself, in
        // a colour the editor's default look makes transparent.
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setRange (0.0, 10.0);
        // At 3 of 10 a thumb or a filled part of a single-value track would lie well inside the
        // image and not at an end, where it could be missed.
        slider.setValue (3.0);
        slider.setBounds (0, 0, 120, 40);

        const auto image = slider.createComponentSnapshot (slider.getLocalBounds());
        // The whole image is searched, so a single faint pixel of a track, thumb or frame fails
        // the style, whose number is printed.
        EXPECT_EQ (maxAlpha (image, image.getBounds()), 0) << (int) style;
        // Detached while both objects exist, so the slider no longer refers to the look when it is
        // destroyed.
        slider.setLookAndFeel (nullptr);
    }
}
} // namespace
